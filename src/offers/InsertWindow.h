#pragma once
#include "data/FirstUse.h"
#include "data/LoteSentencias.h"
#include "data/ado/Recordset.h"
#include "dbgrid/GridModel.h"
#include "offers/BarraComandos.h"
#include "offers/ComboLista.h"
#include "offers/EdicionArticulos.h"
#include "offers/FrmFiltrosCarga.h"
#include "offers/ImportesEscritos.h"
#include "offers/ItemLista.h"
#include "offers/PreciosInsert.h"
#include "offers/ReservasVivas.h"
#include "offers/clsTotales.h"
#include "offers/SentenciasInsert.h"
#include "platform/Amount.h"
#include "platform/ErrorInfo.h"
#include "platform/TextBox.h"
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kvo {

class ArticulosGrid;
struct ArticuloLinea;
struct EsperaCotizacion;

// The boxes of the header array txtFields by index (the hidden filter boxes are 2 to 12).
namespace campo {
enum : int { Numero = 0, FechaCarga = 1, Observaciones = 13, VigenciaDesde = 14, VigenciaHasta = 15, UNegocio = 16 };
inline constexpr int kCantidad = 17;
}

// The Insert window's logic: the state of its controls and of the open document, and its event
// handlers, with no widget in it. The Qt window (frmInsert) shows this state, hands the user's
// actions to the handlers and shows the state again after each.
//
// The members are split over InsertWindow*.cpp by concern: the window and its life (this file's
// .cpp), header fields and lookups (Encabezado), the load button (Carga), the command bar
// (Comandos), opening a stored Insert (Abrir), validation (Valida) and the article cells' rules
// (Celdas), offer pricing (Precios), the totals grid (Totales), editing the articles grid
// (Edicion), storing each edited cell (Graba), deleting lines (Elimina) and finalisation
// (Finaliza).
class InsertWindow {
public:
    explicit InsertWindow(ArticulosGrid& grilla);
    ~InsertWindow();
    InsertWindow(const InsertWindow&) = delete;
    InsertWindow& operator=(const InsertWindow&) = delete;

    // ---- Controls -------------------------------------------------------------------------
    std::vector<TextBox> txtFields;        // the header array, position = index
    TextBox TxtEdit;                       // the articles grid's in-cell editor
    ComboLista dpdLista;                   // sale price lists and groups
    bool cmdFiltrarEnabled = true;         // "&Cargar  >>>"
    bool ChkFinalizar = false;             // "Finalizar el Insert"
    bool ChkConIVa = false;                // "&Precios con IVA Incluido"
    bool lblFinalizadaVisible = false;     // "*** Finalizado ***"
    std::string lblerror = "...";          // the red status line
    bool chkRetorno = false;               // "Proxima Fila"
    bool cmdCompletarEnabled = false;      // "Co&mpletar"
    BarraComandos Vorbex1;
    GridModel GridTotales{3, 1, 1, 1};     // totals per business unit
    ArticulosGrid& KvoDbGrid1;

    // The control that should have the focus ("txtFields(0)", "dpdLista", "cmdFiltrar",
    // "KvoDbGrid1"...) and a count of the requests, so that the view applies each once.
    const std::string& foco() const { return foco_; }
    int pedidosDeFoco() const { return pedidosFoco_; }

    // Width in twips of a text in the totals grid's font; the view gives the real one.
    std::function<int(const std::string&)> anchoTextoTwips;
    // What the window itself does at load and unload (its preparation, its fit to the screen, the
    // release of its dialogs); the view sets them.
    std::function<void()> preparaFormulario;
    std::function<void()> ajustaFormulario;
    std::function<void()> liberaFormulario;
    // The command bar's CERRAR (the window closes, which runs the shutdown).
    std::function<void()> alCerrar;

    // ---- Document state -------------------------------------------------------------------
    std::string mTablaActiva;
    ado::Recordset mRsTabla;
    bool mNuevo = false;
    bool mBorrar = false;
    bool mModificar = false;
    bool mHayError = false;
    bool mGrabando = false;
    TextBox* mTextoActivo = nullptr;       // a header box or TxtEdit
    int16_t mClaseOferta = 0;
    Amount mDecimalesArticulos;
    float mTasaIVA = 0;
    std::string mClasePrecioVenta;
    int16_t mCantidadUNegocios = 0;
    // The business units whose quantity columns the grid shows, in their order, each with its
    // stored column: the Insert's own once one is loaded, every unit before.
    std::vector<sentencias::UnidadNegocio> unidadesGrilla_;
    // The editor's field, lookup table and length for each column, made at the column's first ask
    // since the units were taken (a copy asks for the same two columns at every row).
    struct PropiedadesEditor {
        std::string DataField;
        std::string Tag;
        int MaxLength = 0;
    };
    std::vector<std::optional<PropiedadesEditor>> propiedadesColumna_;
    bool mCargado = false;
    bool mSinReserva = false;
    FirstUse<clsTotales> mTotales;         // made at the first price or discount

    // ---- The window and its life ----------------------------------------------------------
    // The start-up; false when the program must end (no connection, access refused, or an error
    // answered with leaving before the window could work).
    bool Form_Load();
    // Whether the window may close now: not while a long task holds it (the user is told).
    bool Form_QueryUnload();
    // The shutdown: reservations released, the session closed, the shared objects released.
    void Form_Unload();
    // Every key of the window, before the control that has the focus.
    void Form_KeyDown(int& KeyCode, int Shift);
    void AbrirRecordset(const std::string& lTablaActiva);
    void Inicializa();
    void DetalleOn(bool d);
    // A bulk-adding button ("[F6] Con Filtros" 0, "Otro Insert" 3); F6 presses the first one.
    void CmdOpcion_Click(int Index);
    // The load filters dialog: kept after a cancel (shown again as it was left), released after
    // an acceptance.
    std::unique_ptr<FrmFiltrosCarga> frmFiltrosCarga;

    // A long task of the window holds it busy: no command runs and the window does not close
    // until it ends.
    class Ocupada {
    public:
        explicit Ocupada(InsertWindow& w) : w_(w) { ++w_.ocupada_; }
        ~Ocupada() { --w_.ocupada_; }
        Ocupada(const Ocupada&) = delete;
        Ocupada& operator=(const Ocupada&) = delete;
    private:
        InsertWindow& w_;
    };
    bool ocupada() const { return ocupada_ > 0; }
    // Tells the user that the window is busy when it is; true then.
    bool avisaSiOcupada();

    // ---- Header fields, price lists and lookups -------------------------------------------
    void CargaComboListas();
    void dpdLista_Click();
    // Whether a group's prices include VAT: when any of its lists does (said when they mix).
    bool grupoConIva(const std::string& grupo);
    void dpdLista_KeyPress(int& KeyAscii);
    // Selects an item as a click on it does.
    void seleccionaLista(int indice);
    void TxtFields_GotFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_Validate(int Index);
    void TxtFields_LostFocus(int Index);
    void TxtFields_MouseDown(int Index, int Button, int Shift);
    void cmdConsultar();

    // ---- Insert numbers -------------------------------------------------------------------
    void ProximoNumeroInsert();
    // This program, as reservations name their owner: its workstation and user, and its session
    // (the access row it writes its exit mark into; its process where it has none), so that two
    // programs of one user on one workstation never take each other's reservations for their own.
    static std::string propietario();
    // The workstation and user of an owner, as the users are told who holds a number.
    static std::string estacionYUsuario(const std::string& titular);
    // Releases the reservations this program took, and its locks on them.
    void liberaReservas();
    // The numeric value of the number box.
    int64_t numeroInsert() const;
    // The reservation of a number: nullopt when it has no row, "" when it was released, else the
    // holder. A failed read counts as no row.
    static std::optional<std::string> titularReserva(int64_t numero);

    // ---- Load button ----------------------------------------------------------------------
    void cmdFiltrar_Click();

    // ---- Command bar ----------------------------------------------------------------------
    void Vorbex1_click(std::string& command);
    void ActualizarDatos();
    // What Cancelar tells of the lines of the Insert shown that are already stored ("" when none).
    std::string destinoDeLineas();

    // ---- Opening a stored Insert and validation -------------------------------------------
    void AsignarDatos();
    void CampoValida(TextBox& Texto, bool xNumero);
    bool DatosValidos(bool xNumero);
    // Each command that writes checks the header again, the number first, as leaving each box
    // checks it; false (the user was told) when it must not write. The number counts only as the
    // window took it (proposed, or checked when its box was left): a box that holds anything
    // else is checked as leaving it, and the command stops there.
    bool encabezadoParaEscribir();

    // ---- Reports ----------------------------------------------------------------------------
    // REPORTE: the Insert document of the number the header shows.
    void ReporteInsert();
    // The sales of the Insert's articles in its validity and business units.
    void ReporteRentabilidad();
    // The window's toolbar: "Rentabilidad" (case ignored) launches the profitability report.
    void Toolbar1_ButtonClick(const std::string& key);

    // ---- Offer pricing ----------------------------------------------------------------------
    // The markup of a price over a cost, or the price of a cost at a markup.
    Amount CalPorcUtilidad(Amount pBase = {}, Amount pUtilidad = {}, Amount pFinal = {}, bool pCalUtilidad = false,
                           bool VentaCIVA = false, bool Exento = false, double TasaIVA = 0) const;
    // The list price of an article in the chosen list, or in the first list of the chosen group
    // that prices it; `Grupo` is the combo line's last four characters and comes back holding the
    // key of the last list tried.
    Amount BuscaPrecioEnGrupo(const std::string& IdArticulo, std::string& Grupo);
    // "Generar Oferta por Descuento": every line's offer is its list price less a discount; the
    // Insert is loaded again when the lines were written.
    void CmdDescuento_Click();
    AjustesPrecio ajustesPrecio() const;
    // The stored lines that wait for a quotation get what it now allows; the status line names
    // those that still wait. True when some line got something.
    bool completaLineasSinPrecio();
    // The status line names the articles that wait for the quotation of the first one's currency.
    void avisaSinCotizacion(const std::vector<EsperaCotizacion>& esperan);

    // ---- Finalisation --------------------------------------------------------------------
    // The box "Finalizar el Insert" was clicked (ChkFinalizar holds its new state).
    void ChkFinalizar_Click();
    // Tells the user that the Insert is finalised, and so cannot be changed, when it is; true then.
    bool avisaSiFinalizada();
    // Nothing is written to a stored Insert that another user deleted meanwhile: true when it is
    // gone, and the user was told by whom it was deleted and that nothing was saved.
    bool avisaSiBorrado();
    // Publishes the offers into the price lists and marks the Insert finalised.
    void FinalizarInsert();
    // Each command that writes to the Insert shown reads first whether it is finalised as stored:
    // true (the user was told) when it is, and then the window shows it as stored, finalised and
    // read-only (another program may have finalised it while this one showed it open).
    bool avisaSiFinalizadaGuardada();

    // ---- Totals grid ----------------------------------------------------------------------
    void InicializaGridTotales();
    // The offer value and margin of each business unit over the Insert's stored lines.
    void Actualizartotales();

    // ---- Articles grid editing --------------------------------------------------------------
    // Whether the current cell may be typed into (the current row counts, not `Row`).
    bool ColEdit(int Col, int Row);
    // The editor's field name, lookup table and length for a column.
    void TextPropiedades(TextBox& Texto, int Col);
    // The grid's and the editor's events.
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridEnterCell();
    void MSFlexGridKeyDown(int& KeyCode, int Shift);
    void MSFlexGridKeyPress(int& KeyAscii);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(int Button, int Shift);
    void txtEditGotFocus();
    void txtEditKeyDown(int& KeyCode, int Shift);
    void txtEditKeyPress(int& KeyAscii);
    // The editor left without an exit key (a click elsewhere, a command, the window closing):
    // what was typed is checked and stored as Enter does, without moving, or, refused, the cell
    // shows its stored value again.
    void txtEditSalida();
    // Opens the editor on the current cell, or moves on from a cell that cannot be edited.
    void MsflexGridEdt(int KeyAscii);
    // A paste on the grid outside an edit: the text typed into the current cell.
    void pegaEnCelda(const std::string& texto);
    // The move after an edit.
    void EditKeyCode(int KeyCode, int Shift);
    // Delete and Insert on the grid.
    void MsflexKey(int KeyCode);
    void BlanqueaFila(int Row, int desdeCol);
    // "Co&mpletar": the current cell's value copied down the selection, each row as if typed.
    void cmdCompletar_Click();

    // ---- Storing lines ----------------------------------------------------------------------
    // Stores the edited cell of the current row: one column of a stored line, or the whole line;
    // true when it inserted a new line. mHayError is left set when what was typed did not go in.
    bool UpdateaCampo(TextBox& Texto);
    // The ID column (always the last).
    int IdKvoGrid(int Row);
    // The stored ID of the grid's row, none for a line never stored.
    std::optional<int64_t> idGuardado(int Row);
    // Whether another row of the page shown carries the code; `encontrada` gets the first.
    bool ExisteArticuloEnGrid(const std::string& codigo, int Row, int& encontrada);
    // After every page load: the ID column is never shown, and the columns fit the grid.
    void PaginaCargada(long PageNumber);
    // The text columns narrowed, as far as they can, so that every column fits the grid's width;
    // a column the user sized keeps his width.
    void ajustaColumnas();
    // The user set column Col's width by dragging its title's border: the width is kept, by the
    // column's title, over every page load of the session.
    void MsFlexGridColResized(int Col);
    // Deletes the stored lines of the selected rows and reloads the grid.
    void EliminaFilasSeleccionadas();

    // ---- Helpers shared by the concerns ---------------------------------------------------
    TextBox& caja(const std::string& dataField);
    const TextBox& caja(const std::string& dataField) const;
    // The focus request for a header box, the combo or a button.
    void pideFoco(const std::string& control);
    // The header's controls in the order Enter and Tab go through them.
    std::vector<std::string> ordenDeFoco() const;
    static std::string nombreCaja(int Index);
    // The first ten business units by code.
    std::vector<sentencias::UnidadNegocio> unidadesNegocio();
    // Takes the units of the header's box as the grid's quantity columns (and the totals').
    void tomaUnidadesGrilla(bool soloDelInsert);
    // The stored quantity column (1 to 10) of the grid's column `columna`; 0 when it shows none.
    int cantidadDeColumna(int columna) const;

private:
    void cargaEnGrilla(const std::string& sql, bool conClave);
    // Adds each article of the SELECT priced in the Insert's list, then reloads the grid.
    void agregaArticulos(const std::string& sql);
    void mueveFoco(int KeyCode, int Shift, const std::string& desde);
    void ProponeUNegocioDeLista();
    void enterTrasConsulta(TextBox& caja);
    void consultaArticulo();
    void consultaUNegocio(TextBox& caja);
    bool puedeFoco(const std::string& control) const;
    enum class Reserva { Hecha, Tomada, Fallo };
    Reserva reservaAlAbrir(int64_t numero);
    // The number rule of CampoValida.
    void validaNumero(TextBox& Texto, const std::string& valor, bool xNumero, std::string& mensaje);
    // Tells the user who holds the number, and whether the program that reserved it still runs;
    // false when the rule must stop there.
    bool aceptaTomado(TextBox& Texto, int64_t numero, const std::string& titular,
                      ReservasVivas::Programa programa = ReservasVivas::Programa::Abierto,
                      const std::string& motivo = {});
    // Tells the user, on opening an Insert that is not finalised, that part of its offers are
    // already published (a finalisation that did not end) and that finalising again completes it.
    void avisaFinalizacionInterrumpida(int64_t numero);
    bool grabaEncabezadoYReserva();
    // What Grabar leaves unpublished, for its question and its answer: the box "Finalizar el
    // Insert" ticked, or offers of a finalisation that did not end; empty otherwise.
    std::string publicacionPendiente();
    std::string pendienteAlGrabar_;
    // What the number holds, by the one rule the proposal, the open and the load button share.
    static sentencias::EstadoNumero estadoNumero(int64_t numero);
    // A stored Insert without lines has only its list and units (the dates live on the lines): it
    // opens with its header to complete, and the load button loads it under its own number.
    void abreSinLineas();
    // The load button on a stored Insert: the list and units row of one without lines rewritten,
    // checked still there; one with lines keeps its row.
    bool grabaUnidadesGuardadas();
    // The number part of encabezadoParaEscribir.
    bool numeroComoTomado();
    // The box shows the number the window takes for the Insert.
    void tomaNumero(int64_t numero);
    // Finalisation is for an Insert that is stored, open and this program's: false (the user
    // was told) otherwise.
    bool estadoParaFinalizar(int64_t numero);
    // Whether the Insert is finalised as stored (any line marked); none when it cannot be read.
    static std::optional<bool> finalizadaGuardada(int64_t numero);
    // Another program finalised the Insert this window shows as open: the user is told once
    // (unless `dicho`), this program's reservation of it goes (nobody holds a finalised Insert) and
    // the window shows it as stored. `hecho` says what the act stored before, where it did.
    void muestraFinalizadaPorOtro(int64_t numero, const std::string& hecho = {});
    // This program's reservation of the number released, and its lock.
    void sueltaReservaPropia(int64_t numero);
    // The rules of the article cells.
    void validaCelda(TextBox& Texto, const std::string& valor, const std::string& campo, std::string& mensaje);
    void validaArticulo(const std::string& valor, std::string& mensaje);
    // The stored article of row r's line when an offer of it stands published under the Insert (a
    // finalisation cut short) that the code `queda` does not name ("" names none).
    std::optional<std::string> articuloPublicado(int r, const std::string& queda);
    void validaPrecio(const std::string& valor, const std::string& campo, std::string& mensaje);
    // The other of the offer and the current markup of row r computed from the one in column
    // `tecleada` over the row's cost (empty while the cost waits for a quotation).
    void calculaPar(int r, int tecleada, const ArticuloLinea& articulo);
    // An amount cell's text as the grid shows a stored amount ("1700,00"); other text unchanged.
    static std::string textoImporte(const std::string& texto);
    // Row r's amounts (cost to the last quantity shown, the open editor's too) written so.
    void muestraImportes(int r);
    // The same after Completar updated row r's stored line: only the cells its value changed.
    void muestraCopiada(int r);
    bool finalizada() const { return lblFinalizadaVisible; }
    // Opens the editor on the current cell with the text typed (the cell's own text for none), or
    // moves on from a cell that cannot be edited.
    void abreEditor(int KeyAscii, const std::optional<std::string>& tecleado);
    edicion::Celda celdaActual();
    // The end of an edit short of the move: the editor's text checked and stored; false when it
    // was refused (the check told the user). A value the database did not take puts the line back
    // as it was, the editor's text with it.
    bool guardaEdicion();
    // The editor's stored text put into its cell, and the editor hidden.
    void cierraEditor();
    void aplica(const edicion::Movida& m);
    // The whole line of row r inserted into Insert `numero` (the one its checks asked about); its
    // ID goes into the ID cell. False when it failed.
    bool insertaLinea(int r, int64_t numero);
    // The article columns of row r (code to current markup) as the line stores them, each in the
    // form its marker (kMarcasArticulo) binds it, written over `valores`.
    static constexpr size_t kValoresArticulo = 9;
    static constexpr std::array<const char*, kValoresArticulo> kMarcasArticulo = {"'", "'", "'", "'", "@",
                                                                                 "@", "@", "@", "@"};
    void valoresArticulo(int r, std::span<Variant, kValoresArticulo> valores);
    // The UPDATE that gives a stored line its article: every article column of row r at once.
    std::string actualizaArticulo(int r, int64_t id);
    // Row r's line was deleted by someone else: said, and the row leaves the grid or, the page's
    // only one, is emptied.
    void quitaLineaAusente(int r);
    // The red status line's warning.
    void avisa(const std::string& texto) { lblerror = "Ultimo error: " + texto; }

    ReservasVivas reservas_;         // the numbers this window holds while it runs
    std::string muerto_;             // the holder of the typed number's reservation, found ended
    std::string numeroTomado_;       // the number box's text as the window last took it
    std::string foco_;
    int pedidosFoco_ = 0;
    std::vector<bool> porValidar_;   // CausesValidation of the header boxes
    int ocupada_ = 0;
    bool terminada_ = false;
    bool agregando_ = false;         // a bulk run is adding lines
    // What Completar works out once for every row it copies its value to, while it stores them:
    // the value is the same, checked by the same column's rule and stored into the same field.
    struct Copia {
        int columna = 0;
        std::string campo;               // the column's stored field, as the editor names it
        std::string texto;               // the value as the editor holds it
        // Made at the first row that needs them: the Insert's number, what the line stores, the
        // update of a stored line, and the copied cell's text as a stored amount shows (`mostrado`
        // for the cell's text `celda`).
        std::optional<int64_t> numero;
        std::optional<Variant> guardado;
        std::string actualiza;
        std::optional<std::string> celda;
        std::string mostrado;
        // A quantity's check reads nothing of the row: its outcome at the first row (refused, and
        // what it told) holds for the rest.
        std::optional<std::pair<bool, std::string>> chequeo;
        // Lines whose published offer the copy would leave without one: said once, at the first.
        bool publicadaDicha = false;
    };
    std::optional<Copia> copia_;     // Completar is storing its lines
    // Completar's copy when the box holds its value for its field; none otherwise.
    Copia* copiaEn(const TextBox& Texto);
    std::vector<std::string> filaAntes_;   // guardaEdicion's room for the line before its check
    bool lineaQuitada_ = false;      // the last store found its line deleted and took it off the grid
    bool codigoDevuelto_ = false;    // the last check put a published line's stored code back in its cell
    // A store of Completar or of a bulk run found the Insert finalised by another program: the act
    // stops and says so once, at its end.
    bool finalizadaPorOtro_ = false;
    // A new line's batch, kept from line to line: its INSERT built for the dates in `fechas` (empty
    // before the first), and the buffers each line's values and texts go through, so that a bulk
    // run does not make them again for every line. A line uses it where it stands while it stores:
    // one stored meanwhile (behind an error box) finds it in use and makes its own.
    struct LineaNueva {
        std::string fechas;
        LoteSentencias lote;
        std::string clave;
        std::string textoLote;
        std::string textoError;
    };
    std::optional<LineaNueva> lineaNueva_;
    bool lineaNuevaEnUso_ = false;
    // The keys a stored code's existence checks bind, the code's written over the last line's
    // (SitioGuardado).
    std::array<Variant, 3> clavesExiste_;
    bool clavesExisteEnUso_ = false;
    // The number box's text as numeroInsert last read it, with the separators it was read under:
    // every stored cell asks for the number, a bulk run three times a line.
    struct NumeroLeido {
        std::string texto;
        char decimal = 0;
        char grupo = 0;
        int64_t numero = 0;
    };
    mutable std::optional<NumeroLeido> numeroLeido_;
    ImportesEscritos importesEscritos_;   // the amounts a bulk run wrote into the line it adds
    std::optional<itemlista::Claves> clavesLista_;   // the keys of the list item last stored under
    bool saliendo_ = false;          // the editor is being left (its check may show a message)
    std::vector<int> anchosCargados_;   // the columns' widths as the page loaded them
    std::map<std::string, int> anchosElegidos_;   // the user's widths by column title
};

} // namespace kvo
