// Editing the articles grid: the grid's and the editor's events, opening the editor, the move
// after an edit, the grid's Delete and Insert keys and "Co&mpletar".
#include "offers/InsertWindow.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/ErrorKind.h"
#include "dbgrid/KeyCodes.h"
#include "offers/ArticulosGrid.h"
#include "offers/BanderaAlzada.h"
#include "offers/EnumeraCodigos.h"
#include "platform/UiService.h"
#include <algorithm>

#include <utility>

namespace kvo {
namespace {

namespace col = edicion::col;

// The editor's text for a typed character (UTF-8).
std::string caracter(int codigo)
{
    const auto c = static_cast<unsigned>(codigo);
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The number of characters of a UTF-8 text.
int caracteres(const std::string& s)
{
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first n characters of a UTF-8 text (all of it for n 0), as a box of that length keeps them.
std::string primeros(const std::string& s, int n)
{
    int vistos = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((s[i] & 0xC0) != 0x80 && n > 0 && vistos++ == n)
            return s.substr(0, i);
    return s;
}

// Scrolls one row when the current cell reaches below the area shown.
void desplazaSiHaceFalta(GridModel& g)
{
    if (g.Height() > 0 && g.Height() < g.CellTop() + g.CellHeight())
        g.setTopRow(g.TopRow() + 1);
}

// Errors of code 5 (a focus that cannot be given) are passed over; others go to the dialog.
std::function<Resume(const ErrorInfo&)> manejo(const char* rutina)
{
    return [rutina](const ErrorInfo& e) {
        if (e.Number == 5)
            return Resume::Next;
        return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, rutina));
    };
}

} // namespace

bool InsertWindow::ColEdit(int Col, int)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    if (g.Row() >= g.Rows() || g.Cols() <= col::Articulo)
        return false;
    const bool sinCodigo = sqltext::blank(g.TextMatrix(g.Row(), col::Articulo));
    return edicion::editable(Col, g.Cols(), mCantidadUNegocios, sinCodigo);
}

void InsertWindow::TextPropiedades(TextBox& Texto, int Col)
{
    const auto hechas = [&] {
        const edicion::Propiedades p = edicion::propiedades(Col);
        // A column with nothing to look up clears the tag: the lookup must not act on another column's.
        PropiedadesEditor e{p.DataField, p.Tag.value_or(""), p.MaxLength};
        // A quantity cell is its unit's stored column; a column past the Insert's units is none.
        if (Col >= col::PrimeraCantidad) {
            const int cantidad = cantidadDeColumna(Col);
            e.DataField = cantidad > 0 ? "CANTIDAD" + std::to_string(cantidad) : std::string();
        }
        return e;
    };
    std::optional<PropiedadesEditor> ninguna;
    if (Col >= 0 && static_cast<size_t>(Col) >= propiedadesColumna_.size())
        propiedadesColumna_.resize(static_cast<size_t>(Col) + 1);
    std::optional<PropiedadesEditor>& dadas = Col >= 0 ? propiedadesColumna_[static_cast<size_t>(Col)] : ninguna;
    if (!dadas)
        dadas = hechas();
    Texto.DataField = dadas->DataField;
    Texto.Tag = dadas->Tag;
    Texto.MaxLength = dadas->MaxLength;
}

edicion::Celda InsertWindow::celdaActual()
{
    const GridModel& g = KvoDbGrid1.MsFlexGrid();
    auto sinCodigo = [&](int r) {
        return r >= g.Rows() || g.Cols() <= col::Articulo || sqltext::blank(g.TextMatrix(r, col::Articulo));
    };
    return {g.Row(), g.Col(), g.Rows(), g.Cols(), g.FixedRows(), KvoDbGrid1.PaginaActual() == KvoDbGrid1.UltimaPagina(),
            chkRetorno, mCantidadUNegocios, sinCodigo(g.Row()), sinCodigo(g.Row() + 1)};
}

void InsertWindow::aplica(const edicion::Movida& m)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    if (m.paginaSiguiente) {
        // Completar copies the lines of its page: the Enter it gives the page's last line goes no
        // further, and the copy ends on its page.
        if (copia_)
            return;
        // The page's lines are stored as they are typed: the next page loads with nothing lost.
        KvoDbGrid1.CargarPagina(KvoDbGrid1.PaginaActual() + 1);
        if (m.Row < g.Rows() && m.Col < g.Cols()) {
            g.setCurrentCell(m.Row, m.Col);
            g.makeVisible(m.Row, m.Col);
        }
        return;
    }
    if (m.alta == edicion::Alta::AlFinal)
        g.setRows(g.Rows() + 1);
    else if (m.alta == edicion::Alta::Despues)
        g.AddItem("", g.Row() + 1);
    if (m.Row != g.Row() || m.Col != g.Col()) {
        g.setCurrentCell(m.Row, m.Col);
        // The cell moved to is brought into view: past the right edge it could not be seen.
        if (m.Col >= g.FixedCols() && m.Row >= g.FixedRows())
            g.makeVisible(m.Row, m.Col);
    }
    if (m.desplaza)
        desplazaSiHaceFalta(g);
}

// ---- Events ------------------------------------------------------------------------------

void InsertWindow::MsFlexGridClick()
{
    mTextoActivo = &TxtEdit;
    TextPropiedades(TxtEdit, KvoDbGrid1.MsFlexGrid().Col());
}

void InsertWindow::MsFlexGridDblClick() { MsflexGridEdt(keys::Space); }

void InsertWindow::MsFlexGridGotFocus()
{
    mTextoActivo = &TxtEdit;
    TextPropiedades(TxtEdit, KvoDbGrid1.MsFlexGrid().Col());
    txtEditSalida();
}

void InsertWindow::MsFlexGridEnterCell()
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    mTextoActivo = &TxtEdit;
    TextPropiedades(TxtEdit, g.Col());
    // A code is each line's own: Completar copies offers, markups and quantities.
    cmdCompletarEnabled = g.Col() != col::Articulo && ColEdit(g.Col(), g.Row());
}

void InsertWindow::MSFlexGridKeyDown(int& KeyCode, int)
{
    MsflexKey(KeyCode);
    mTextoActivo = &TxtEdit;
    TextPropiedades(TxtEdit, KvoDbGrid1.MsFlexGrid().Col());
    TxtEdit.Text = sqltext::trim(TxtEdit.Text);
}

void InsertWindow::MSFlexGridKeyPress(int& KeyAscii) { MsflexGridEdt(KeyAscii); }

void InsertWindow::MSFlexGridLeaveCell() { txtEditSalida(); }

void InsertWindow::MSFlexGridMouseDown(int Button, int)
{
    if (Button == 2)
        cmdConsultar();
}

void InsertWindow::txtEditGotFocus()
{
    mTextoActivo = &TxtEdit;
    TextPropiedades(TxtEdit, KvoDbGrid1.MsFlexGrid().Col());
}

void InsertWindow::txtEditKeyPress(int& KeyAscii)
{
    mTextoActivo = &TxtEdit;
    TextPropiedades(TxtEdit, KvoDbGrid1.MsFlexGrid().Col());
    gCamposForm->FiltraTecla(TxtEdit, KeyAscii);
}

// ---- Opening the editor and moving -------------------------------------------------------

void InsertWindow::MsflexGridEdt(int KeyAscii)
{
    // Esc and the control characters of Ctrl's commands type nothing: outside an edit they leave
    // the cell alone. Backspace and Enter open the editor on the cell's text, as the space does.
    if (KeyAscii > 0 && KeyAscii < keys::Space && KeyAscii != keys::Back && KeyAscii != keys::Return)
        return;
    abreEditor(KeyAscii, KeyAscii >= 0 && KeyAscii <= keys::Space ? std::nullopt : std::optional(caracter(KeyAscii)));
}

void InsertWindow::pegaEnCelda(const std::string& texto)
{
    // The first line pasted, without the blanks around it, is what the clerk types: a blank
    // first would open the editor on the cell's old text instead.
    const std::string linea = sqltext::trim(texto.substr(0, texto.find_first_of("\r\n")));
    if (linea.empty())
        return;
    abreEditor(0, linea);
}

void InsertWindow::abreEditor(int KeyAscii, const std::optional<std::string>& tecleado)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    // Typing into a finalised Insert is refused, and said; Enter still walks its lines.
    if ((tecleado || KeyAscii >= keys::Space) && avisaSiFinalizada())
        return;
    runSteps({[&] {
                 if (finalizada() || (!ColEdit(g.Col(), g.Row()) && KeyAscii == keys::Return)) {
                     aplica(edicion::saltaCelda(celdaActual()));
                     return;
                 }
                 // What is typed on a cell that takes nothing is refused where the user sees it,
                 // never spent on moving the cursor.
                 if (!ColEdit(g.Col(), g.Row())) {
                     avisa("La celda de " + sqltext::trim(g.TextMatrix(0, g.Col())) + " no se puede modificar");
                     return;
                 }
                 // The editor opens over a cell the user can see.
                 if (g.Col() >= g.FixedCols() && g.Row() >= g.FixedRows())
                     g.makeVisible(g.Row(), g.Col());
                 TxtEdit.Visible = true;
                 TextPropiedades(TxtEdit, g.Col());
                 if (!tecleado) {
                     TxtEdit.Text = g.Text();
                     TxtEdit.SelStart = static_cast<int>(TxtEdit.Text.size());
                 } else {
                     TxtEdit.Text = primeros(*tecleado, TxtEdit.MaxLength);
                     TxtEdit.SelStart = caracteres(TxtEdit.Text);
                 }
                 TxtEdit.SelLength = 0;
                 desplazaSiHaceFalta(g);
                 pideFoco("TxtEdit1");
             }},
             manejo("MSFLEXGRIDEDT"));
}

void InsertWindow::txtEditKeyDown(int& KeyCode, int Shift)
{
    // Esc drops what was typed: the cell keeps its stored text (a stored line's code shown empty
    // gets its code back).
    if (KeyCode == keys::Escape) {
        GridModel& g = KvoDbGrid1.MsFlexGrid();
        if (g.Col() == col::Articulo && sqltext::blank(g.Text()))
            if (const std::optional<int64_t> id = idGuardado(g.Row()))
                resumeNext([&] {
                    const Variant codigo = gDB->DatosTabla("V_MV_VOLANDA", std::to_string(*id), "IdArticulo", "ID", 3,
                                                           "IDInsert=" + std::to_string(numeroInsert()));
                    if (!sqltext::blank(codigo.toText()))
                        g.setText(sqltext::trim(codigo.toText()));
                });
        EditKeyCode(KeyCode, Shift);
        return;
    }
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return;
    {
        // The store may move the focus to the grid: that leaving must not store the cell a second time.
        const BanderaAlzada saliendo(saliendo_);
        if (!guardaEdicion())
            return;
    }
    // A line found deleted took its row away: the cursor stays on the line now there.
    // So does a code put back: the cursor stays on it.
    resumeNext([&] { EditKeyCode(lineaQuitada_ || codigoDevuelto_ ? int(keys::Escape) : KeyCode, Shift); });
    // Completar totals once, when its last line is stored.
    if (!copia_)
        resumeNext([&] { Actualizartotales(); });
}

bool InsertWindow::guardaEdicion()
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    // The line as it stands before the check, which computes other cells from the typed value,
    // written into the texts kept from the line before (a copy takes one a line).
    const int r = g.Row();
    struct Devuelve {
        std::vector<std::string>& guardada;
        std::vector<std::string> antes = std::move(guardada);
        ~Devuelve() { guardada = std::move(antes); }
    } fila{filaAntes_};
    std::vector<std::string>& antes = fila.antes;
    antes.resize(static_cast<size_t>(std::max(g.Cols(), 0)));
    for (int c = 0; c < g.Cols(); ++c)
        antes[static_cast<size_t>(c)].assign(g.TextMatrix(r, c));
    lineaQuitada_ = false;
    codigoDevuelto_ = false;
    resumeNext([&] { CampoValida(TxtEdit, true); });
    // A published line's stored code went back into its cell: the edit ends there, however the
    // cell is left, and nothing is stored.
    if (codigoDevuelto_) {
        TxtEdit.Text = g.TextMatrix(r, col::Articulo);
        return true;
    }
    if (mHayError)
        return false;
    resumeNext([&] {
        mTextoActivo = &TxtEdit;
        TextPropiedades(TxtEdit, g.Col());
    });
    bool insertada = false;
    resumeNext([&] {
        if (!sqltext::trim(TxtEdit.Text).empty() || !sqltext::trim(g.TextMatrix(g.Row(), col::Articulo)).empty())
            insertada = UpdateaCampo(TxtEdit);
    });
    // Another program finalised the Insert: the window shows it as stored, and nothing typed is
    // put back into it (as after a line found deleted).
    if (finalizadaPorOtro_ && !copia_) {
        muestraFinalizadaPorOtro(numeroInsert());
        lineaQuitada_ = true;
        return true;
    }
    // Refused or failed (a constraint, a busy database given up, the file gone): the cell is left
    // showing what is stored, and so are the cells computed with it.
    if (mHayError && !lineaQuitada_)
        for (int c = col::Articulo; c < static_cast<int>(antes.size()) && c < g.Cols(); ++c)
            g.setTextMatrix(r, c, antes[static_cast<size_t>(c)]);
    if (mHayError)
        TxtEdit.Text = g.TextMatrix(g.Row(), g.Col());
    // What was typed and computed shows as a stored amount does after a reload. The other cells of
    // a row Completar copies to show so already; a line inserted has its empty amounts made 0.
    resumeNext([&] {
        if (copia_ && !insertada)
            muestraCopiada(g.Row());
        else
            muestraImportes(g.Row());
    });
    return true;
}

void InsertWindow::txtEditSalida()
{
    if (!TxtEdit.Visible || saliendo_)
        return;
    const BanderaAlzada saliendo(saliendo_);
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    // Left unchanged, there is nothing to check or store.
    if (sqltext::trim(TxtEdit.Text) != sqltext::trim(g.Text())) {
        if (guardaEdicion()) {
            cierraEditor();
            resumeNext([&] { Actualizartotales(); });
        }
        // A refused value was told by the check: the cell shows what is stored again.
    }
    TxtEdit.Visible = false;
}

InsertWindow::Copia* InsertWindow::copiaEn(const TextBox& Texto)
{
    const bool suyo = copia_ && &Texto == &TxtEdit && Texto.DataField == copia_->campo && Texto.Text == copia_->texto;
    return suyo ? &*copia_ : nullptr;
}

void InsertWindow::cierraEditor()
{
    if (!TxtEdit.Visible)
        return;
    KvoDbGrid1.MsFlexGrid().setText(TxtEdit.Text);
    TxtEdit.Visible = false;
}

void InsertWindow::EditKeyCode(int KeyCode, int Shift)
{
    runSteps({[&] {
                 switch (KeyCode) {
                 case keys::Escape:
                     TxtEdit.Visible = false;
                     pideFoco("KvoDbGrid1");
                     return;
                 case keys::Return:
                 case keys::Tab:
                 case keys::Up:
                 case keys::Down:
                     // The stored text goes into the cell, and the grid takes the focus.
                     pideFoco("KvoDbGrid1");
                     cierraEditor();
                     aplica(edicion::trasEdicion(celdaActual(), KeyCode, Shift));
                     return;
                 default:
                     return;
                 }
             }},
             manejo("EditKeyCode"));
}

void InsertWindow::BlanqueaFila(int Row, int desdeCol)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    for (int c = desdeCol; c < g.Cols(); ++c)
        g.setTextMatrix(Row, c, "");
}

// ---- Grid keys and "Co&mpletar" ----------------------------------------------------------

void InsertWindow::MsflexKey(int KeyCode)
{
    runSteps({[&] {
                 if (KeyCode == keys::Delete) {
                     if (avisaSiFinalizada() || avisaSiOcupada())
                         return;
                     Ocupada guard(*this);
                     EliminaFilasSeleccionadas();
                     Actualizartotales();
                 } else if (KeyCode == keys::Insert) {
                     if (avisaSiFinalizada())
                         return;
                     if (KvoDbGrid1.PaginaActual() != KvoDbGrid1.UltimaPagina()) {
                         ui().msgBox("Para agregar artículos a la lista deberá moverse al final de la misma.\r\n"
                                     "Una vez allí vuelva a intentarlo.",
                                     mb::Information, "Aviso al Usuario");
                         return;
                     }
                     GridModel& g = KvoDbGrid1.MsFlexGrid();
                     g.AddItem("", g.Rows());
                     KvoDbGrid1.AsignarOrdinal();
                     // The new line is where the clerk goes on: its code is typed or looked up (F3).
                     g.setCurrentCell(g.Rows() - 1, col::Articulo);
                     g.makeVisible(g.Row(), g.Col());
                 }
             }},
             [](const ErrorInfo& e) {
                 return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "MSFlexGrid1_KeyDown"));
             });
}

void InsertWindow::cmdCompletar_Click()
{
    if (avisaSiFinalizada() || avisaSiOcupada())
        return;
    if (KvoDbGrid1.MsFlexGrid().Col() == col::Articulo) {
        avisa("Completar copia ofertas, markups y cantidades: el código de cada articulo se informa en su linea");
        return;
    }
    // The button's state was set when the cell was entered: the column is checked again, as one
    // that takes nothing typed names no field to store.
    if (!ColEdit(KvoDbGrid1.MsFlexGrid().Col(), KvoDbGrid1.MsFlexGrid().Row())) {
        avisa("Completar copia ofertas, markups y cantidades: la columna elegida no se modifica");
        return;
    }
    Ocupada guard(*this);
    if (ui().msgBox("Muy importante...\r\nEsta opcion copia el contenido el primer campo seleccionado, al resto de los "
                    "campos seleccionados\r\n-Esta seguro de Continuar...?",
                    mb::YesNo + mb::Question, "Atención!")
        != mb::Yes)
        return;
    // Read as stored once answered: another program may have finalised it meanwhile.
    if (avisaSiFinalizadaGuardada())
        return;
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    const std::string valor = g.Text();
    int r0 = g.Row();
    const int c = g.Col();
    // The cell the selection started from is copied over it, made downward or upward.
    int hasta = g.RowSel() > r0 ? g.RowSel() : r0;
    int i = g.RowSel() < r0 ? g.RowSel() : r0;
    // Lines whose cost waits for the day's quotation take the copied offer or markup without the
    // other of the pair: the closing message names them.
    std::vector<std::string> sinPar;
    const bool dePar = c == col::PrecioOferta || c == col::MupActual;
    bool completo = false;
    long copiadas = 0;
    // Said by the closing message when the act stopped.
    std::string detenido;
    {
        // A failure that will repeat (the file gone, the disk full ...) stops the copy at the line it
        // met: the closing message says it once, with the lines copied. The act ends with the copy:
        // a failure after it is told by its own box.
        ado::BulkAct acto;
        TextPropiedades(TxtEdit, c);
        copia_ = Copia();
        copia_->columna = c;
        copia_->campo = TxtEdit.DataField;
        copia_->texto = valor;
        struct Termina {
            std::optional<Copia>& copia;
            ~Termina() { copia.reset(); }
        } termina{copia_};
        completo = runSteps(
            {[&] {
                for (; i <= hasta; ++i) {
                    // One move to the cell (Enter left the one before for the next column): the
                    // grid's leave and enter once a line, not once for the row and again for the column.
                    g.setCurrentCell(i, c);
                    // Each copied cell is checked by its column's own rule, as a typed one.
                    TextPropiedades(TxtEdit, c);
                    const std::string guardado = g.TextMatrix(i, c);
                    g.setTextMatrix(i, c, valor);
                    TxtEdit.Text = valor;
                    const int filas = g.Rows();
                    int tecla = keys::Return;
                    txtEditKeyDown(tecla, 0);
                    if (finalizadaPorOtro_)
                        break;
                    // A line deleted meanwhile left the grid: the rows below moved up one.
                    if (g.Rows() < filas) {
                        r0 -= i < r0 ? 1 : 0;
                        --hasta;
                        --i;
                        continue;
                    }
                    // Refused, or not taken by the database: the cell shows what is stored, as a
                    // typed cell does.
                    if (mHayError)
                        g.setTextMatrix(i, c, guardado);
                    else
                        ++copiadas;
                    if (acto.stopped())
                        break;
                    const std::string codigo = sqltext::trim(g.TextMatrix(i, col::Articulo));
                    if (dePar && !mHayError && !codigo.empty() && sqltext::trim(g.TextMatrix(i, col::Costo)).empty())
                        sinPar.push_back(codigo);
                }
            },
             [&] {
                 g.setCol(c);
                 g.setRow(std::min(r0, g.Rows() - 1));
             }},
            [](const ErrorInfo& e) {
                return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "Aviso al operador"));
            });
        if (acto.stopped())
            detenido = acto.notice("Se detuvo Completar: " + std::to_string(copiadas)
                                   + (copiadas == 1 ? " linea tomó" : " lineas tomaron")
                                   + " el valor copiado; las demás quedan como estaban.");
    }
    // Finalised by another program meanwhile: nothing more is copied, the lines copied before it are
    // said, and the window shows it as stored.
    if (std::exchange(finalizadaPorOtro_, false)) {
        gProgreso->CierraProgreso();
        muestraFinalizadaPorOtro(numeroInsert(),
                                 copiadas == 0 ? std::string()
                                 : copiadas == 1
                                     ? "Se copió el valor a 1 línea antes de que se finalizara."
                                     : "Se copió el valor a " + std::to_string(copiadas)
                                           + " líneas antes de que se finalizara.");
        return;
    }
    // Finished or left halfway, the page is numbered once and the totals are those of the lines stored.
    KvoDbGrid1.AsignarOrdinal();
    Actualizartotales();
    gProgreso->CierraProgreso();
    if (!detenido.empty())
        ui().msgBox(detenido, mb::Critical, "Aviso al Usuario");
    else if (completo)
        ui().msgBox("Proceso Finalizado!!!"
                        + (sinPar.empty() ? std::string()
                                          : std::string("\r\nSin ") + (c == col::PrecioOferta ? "markup" : "oferta")
                                                + " hasta que se cargue la cotización del día, que espera su costo: "
                                                + EnumeraCodigos(sinPar)),
                    mb::Information, "Aviso al Usuario");
}

} // namespace kvo
