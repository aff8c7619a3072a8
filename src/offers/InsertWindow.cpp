#include "offers/InsertWindow.h"
#include "app/EndBySystem.h"
#include "app/IniciaAplicacion.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "app/StartupHooks.h"
#include "data/Cfg.h"
#include "data/ErrorLog.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/CuentaLeida.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include <algorithm>
#include <limits>
#include "offers/ArticulosGrid.h"
#include "offers/CajaUnidades.h"
#include "platform/UiService.h"
#include <stdexcept>
#include <unistd.h>

namespace kvo {
namespace {

struct DisenoCaja {
    int index;
    const char* dataField;
    const char* tag;
    int maxLength;
};

// The header array: index, column, lookup and length of each box (2 to 12 sit in the hidden
// filter frame). The number box has no length: one cut to eight digits would read, and reserve,
// another Insert; its rule refuses a longer number.
constexpr DisenoCaja kCajas[] = {
    {0, "idInsert", "V_MA_Compulsa", 0},        {1, "FECHACARGA", "", 10},
    {2, "CodigoDesde", "v_Ma_articulos", 100},  {3, "CodigoHasta", "v_ma_articulos", 100},
    {4, "Descripcion", "v_ma_articulosdes", 100}, {5, "RubroDesde", "v_ta_rubros", 100},
    {6, "RubroHasta", "v_ta_rubros", 100},      {7, "TipoDesde", "v_ta_tipoarticulo", 100},
    {8, "TipoHasta", "v_ta_tipoarticulo", 100}, {9, "ProveedorDesde", "vt_proveedores", 100},
    {10, "ProveedorHasta", "vt_proveedores", 100}, {11, "FamiliaDesde", "v_ta_familias", 100},
    {12, "FamiliaHasta", "v_ta_familias", 100}, {13, "Observaciones", "", 250},
    {14, "VigenciaDesde", "Fecha", 10},         {15, "VigenciaHasta", "Fecha", 10},
    {16, "UNegocio", "V_TA_UNEGOCIO", 250},
};

std::vector<CampoTabla> camposDeTabla(const std::string& tabla)
{
    std::vector<CampoTabla> campos;
    for (const ado::ColumnInfo& c : gDB->gCnn.TableColumns(tabla)) {
        TipoDato tipo = TipoDato::Texto;
        switch (c.type) {
        case ado::adSmallInt: case ado::adInteger: case ado::adBigInt:
            tipo = TipoDato::Entero;
            break;
        case ado::adCurrency: case ado::adNumeric: case ado::adDouble:
            tipo = TipoDato::Decimal;
            break;
        case ado::adDBDate: case ado::adDBTimeStamp:
            tipo = TipoDato::Fecha;
            break;
        default:
            break;
        }
        campos.push_back({c.name, tipo});
    }
    return campos;
}

Resume dialogo(const ErrorInfo& e, const std::string& rutina)
{
    return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, rutina));
}

} // namespace

InsertWindow::InsertWindow(ArticulosGrid& grilla) : KvoDbGrid1(grilla)
{
    txtFields.resize(campo::kCantidad);
    for (const DisenoCaja& d : kCajas) {
        TextBox& c = txtFields[static_cast<size_t>(d.index)];
        c.Name = "txtFields";
        c.Index = d.index;
        c.DataField = d.dataField;
        c.Tag = d.tag;
        c.MaxLength = d.maxLength;
        // The filter boxes belong to the array but live in a frame that is never shown.
        const bool enFiltros = d.index >= 2 && d.index <= 12;
        c.Visible = !enFiltros;
    }
    porValidar_.assign(txtFields.size(), false);
    TxtEdit.Name = "TxtEdit1";
    TxtEdit.Visible = false;   // shown only while a cell is edited
    GridTotales.setName("GridTotales");
    Vorbex1.click = [this](std::string& palabra) { Vorbex1_click(palabra); };
    anchoTextoTwips = [](const std::string& texto) { return static_cast<int>(texto.size()) * 100; };
}

InsertWindow::~InsertWindow() = default;

// ---- Start-up and shutdown ---------------------------------------------------------------

bool InsertWindow::Form_Load()
{
    bool sigue = true;
    const bool completa = runSteps(
        {
            [&] { sigue = IniciaAplicacion(false, {}, {}); },
            [&] {
                if (sigue && preparaFormulario)
                    preparaFormulario();
            },
            [&] { mTablaActiva = "V_MV_Volanda"; },
            [&] { AbrirRecordset(mTablaActiva); },
            [&] { CargaComboListas(); },
            [&] {
                if (ajustaFormulario)
                    ajustaFormulario();
            },
            [&] { Inicializa(); },
            [&] {
                // A setting is stored text: "3.000" is class 3 whatever the workstation's settings.
                const std::string valor = Cfg("CLASEPrecioOFERTA");
                const std::optional<NumberText> clase = NumberText::exact(valor);
                if (!clase)
                    throw std::invalid_argument("No coinciden los tipos: CLASEPrecioOFERTA = \"" + valor + "\"");
                mClaseOferta = static_cast<int16_t>(std::clamp<int64_t>(
                    clase->toIntSaturated(), std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
            },
            [&] { mCargado = true; },
        },
        [&](const ErrorInfo& e) { return sigue ? dialogo(e, "Form_Load") : Resume::Leave; });
    (void)completa;   // a step left half-way leaves the window as far as it got, as it always did
    return sigue && gDB->gOpenFlag;
}

bool InsertWindow::avisaSiOcupada()
{
    if (!ocupada())
        return false;
    ui().msgBox("Hay una tarea en curso. Espere a que termine o cancélela antes de seguir.",
                mb::Information, "Aviso al Usuario");
    return true;
}

bool InsertWindow::Form_QueryUnload()
{
    return !avisaSiOcupada();
}

void InsertWindow::Form_Unload()
{
    if (terminada_)
        return;
    terminada_ = true;
    runSteps(
        {
            [&] { liberaReservas(); },
            [&] {
                if (liberaFormulario)
                    liberaFormulario();
            },
            [&] {
                // The document's recordset reads through the main connection, which the shutdown drops.
                if (mRsTabla.State() == ado::adStateOpen)
                    gDB->CierraRecordset(mRsTabla);
                FinalizaAplicacion();
            },
        },
        [&](const ErrorInfo& e) { return dialogo(e, "Form_Unload"); });
}

void InsertWindow::Form_KeyDown(int& KeyCode, int Shift)
{
    // A command's key leaves the cell being edited, as a click on its button does; the lookup
    // (F3) is of the value being typed.
    const std::string palabra = Vorbex1.palabraDeTecla(KeyCode, Shift);
    if ((!palabra.empty() && palabra != "CONSULTAR") || (KeyCode == 117 && Shift == 0))
        txtEditSalida();
    Vorbex1.ProcesaTecla(KeyCode, Shift);
    if (KeyCode == 117 && Shift == 0)
        CmdOpcion_Click(0);
}

void InsertWindow::AbrirRecordset(const std::string& lTablaActiva)
{
    runSteps({[&] { gDB->AbrirRecordset("SELECT TOP 1 * FROM " + lTablaActiva, mRsTabla, &gDB->gCnn,
                                        ado::adOpenKeyset, ado::adLockOptimistic, -1, true); }},
             [&](const ErrorInfo& e) { return dialogo(e, "Abrir Recordser"); });
}

// ---- Empty document and the two modes ---------------------------------------------------

void InsertWindow::Inicializa()
{
    resumeNext([&] { mClasePrecioVenta = Cfg("ClasePrecioVenta"); });
    mNuevo = true;
    mBorrar = false;
    mModificar = false;
    resumeNext([&] {
        mDecimalesArticulos = storedAmount(Cfg("CantidadDecimalesArticulos"));
        mTasaIVA = static_cast<float>(storedNumber(Cfg("piva")));
    });
    resumeNext([&] { gCamposForm->LimpiaCampos(txtFields, "txtfields"); });
    resumeNext([&] { gCamposForm->ConfiguraCampos(txtFields, camposDeTabla(mTablaActiva)); });
    resumeNext([&] { DetalleOn(false); });
    resumeNext([&] {
        const std::string hoy = DateTime::now().toDayFirst();
        caja("FECHACARGA").Text = hoy;
        caja("VIGENCIADESDE").Text = hoy;
    });
    resumeNext([&] { ProximoNumeroInsert(); });
    resumeNext([&] { KvoDbGrid1.limpiaMsFlexGrid(); });
    lblFinalizadaVisible = false;
    ChkFinalizar = false;
    // The status line spoke of the document left.
    lblerror = "...";
    Vorbex1.E[1] = true;
    cmdFiltrarEnabled = true;
    pideFoco(nombreCaja(campo::Numero));
    resumeNext([&] { tomaUnidadesGrilla(false); });
}

void InsertWindow::DetalleOn(bool d)
{
    KvoDbGrid1.setMsFlexGridEnabled(d);
    for (TextBox& c : txtFields)
        c.Enabled = !d;
    // A closed header has nothing left to validate when the focus leaves it.
    if (d)
        porValidar_.assign(txtFields.size(), false);
    // The list belongs to the header: lines entered later must carry the Insert's own list.
    dpdLista.Enabled = !d;
    auto& E = Vorbex1.E;
    if (!d) {
        E[7] = true;
        E[6] = true;
        E[2] = false;
        E[0] = false;
    } else {
        E[7] = true;
        E[0] = true;
        E[6] = true;
        E[2] = false;
    }
    E[1] = true;
    E[3] = false;
    E[5] = true;
}

// ---- Helpers -----------------------------------------------------------------------------

TextBox& InsertWindow::caja(const std::string& dataField)
{
    const int i = gCamposForm->IndiceCampo(dataField, txtFields);
    if (i < 0)
        throw std::out_of_range("No hay un campo " + dataField);
    return txtFields[static_cast<size_t>(i)];
}

const TextBox& InsertWindow::caja(const std::string& dataField) const
{
    return const_cast<InsertWindow*>(this)->caja(dataField);
}

std::string InsertWindow::nombreCaja(int Index) { return "txtFields(" + std::to_string(Index) + ")"; }

void InsertWindow::pideFoco(const std::string& control)
{
    foco_ = control;
    ++pedidosFoco_;
    // No other header box shows the focus any more, also the one that never saw it leave (it
    // left for a lookup dialog, and came back here only to be sent on). A name of no box (the
    // grid's, at every cell stored) is compared with none.
    const bool aUnaCaja = control.starts_with("txtFields(");
    for (TextBox& c : txtFields)
        if (!aUnaCaja || nombreCaja(c.Index) != control)
            TxtFields_LostFocus(c.Index);
}

std::vector<sentencias::UnidadNegocio> InsertWindow::unidadesNegocio()
{
    std::vector<sentencias::UnidadNegocio> unidades;
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::kUnidadesNegocio, rs);
    if (rs.State() != ado::adStateOpen)
        throw std::runtime_error("No se pudieron leer las unidades de negocio");
    while (!rs.Eof() && unidades.size() < 10) {
        unidades.push_back({gFunciones->ValorCampo(rs.Fields("codigo").Value()).toText(),
                            gFunciones->ValorCampo(rs.Fields("descripcion").Value()).toText(),
                            static_cast<int>(unidades.size()) + 1});
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    return unidades;
}

void InsertWindow::tomaUnidadesGrilla(bool soloDelInsert)
{
    const std::vector<sentencias::UnidadNegocio> todas = unidadesNegocio();
    std::vector<std::string> codigos;
    for (const sentencias::UnidadNegocio& u : todas)
        codigos.push_back(u.codigo);
    unidadesGrilla_.clear();
    for (int p : posicionesDeUnidades(soloDelInsert ? caja("UNEGOCIO").Text : std::string(), codigos))
        unidadesGrilla_.push_back(todas[static_cast<size_t>(p - 1)]);
    mCantidadUNegocios = static_cast<int16_t>(unidadesGrilla_.size());
    propiedadesColumna_.clear();
    InicializaGridTotales();
}

int InsertWindow::cantidadDeColumna(int columna) const
{
    const int j = columna - edicion::col::PrimeraCantidad;
    if (j < 0 || j >= static_cast<int>(unidadesGrilla_.size()))
        return 0;
    return unidadesGrilla_[static_cast<size_t>(j)].cantidad;
}

// ---- Insert numbers ----------------------------------------------------------------------

std::string InsertWindow::propietario()
{
    const std::string programa = gIdControlAcceso != 0 ? std::to_string(gIdControlAcceso) : "p" + std::to_string(::getpid());
    return startupHooks().nombrePC() + "|" + gUsuarioLogeado + "|" + programa;
}

std::string InsertWindow::estacionYUsuario(const std::string& titular)
{
    // "workstation|user|session"; a row written before sessions were named has no third part.
    const size_t primera = titular.find('|');
    const size_t ultima = titular.rfind('|');
    return primera != std::string::npos && ultima != primera ? titular.substr(0, ultima) : titular;
}

int64_t InsertWindow::numeroInsert() const
{
    // The number's box by its place: every stored cell reads it, and a search by name compares
    // each box's name without case. Read again whenever the text or the separators changed.
    const std::string& texto = txtFields[campo::Numero].Text;
    const LocaleSettings& regional = locale();
    if (!numeroLeido_ || numeroLeido_->texto != texto || numeroLeido_->decimal != regional.decimalSeparator
        || numeroLeido_->grupo != regional.groupSeparator)
        numeroLeido_ = NumeroLeido{texto, regional.decimalSeparator, regional.groupSeparator,
                                   gFunciones->TextoAEntero(sqltext::trim(texto))};
    return numeroLeido_->numero;
}

void InsertWindow::tomaNumero(int64_t numero)
{
    numeroTomado_ = sentencias::ochoDigitos(numero);
    caja("IDINSERT").Text = numeroTomado_;
}

void InsertWindow::liberaReservas()
{
    std::vector<int64_t> numeros;
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::reservasDe(propietario()), rs);
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
        numeros.push_back(gFunciones->TextoAMoneda(rs.Fields("NUMERO").Value()).toInt());
    gDB->CierraRecordset(rs);
    for (int64_t n : numeros) {
        if (!endingBySystem()) {
            gDB->EjecutaConsultaSQL(sentencias::liberaReserva(n, propietario()));
            continue;
        }
        // Nobody answers a box now: tried again like the exit mark, and what could not be done is
        // left in the error log with the session, for the administrator.
        const std::string falla = retriedWhileEnding([&] {
            gDB->EjecutaConsultaSQL(sentencias::liberaReserva(n, propietario()), nullptr, nullptr, true);
            if (gDB->gCnn.Errors().Count() == 0)
                return std::string();
            const std::string descripcion = gDB->gCnn.Errors().Item(0).Description;
            gDB->gCnn.Errors().Clear();
            return descripcion;
        });
        if (!falla.empty())
            ErrorLog::notice("No se pudo liberar la reserva del Insert " + sentencias::ochoDigitos(n) + " de la "
                             + sessionIdentity() + " al cerrar el programa por el sistema: " + falla);
    }
    reservas_.sueltaTodas();
}

std::optional<std::string> InsertWindow::titularReserva(int64_t numero)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::titularReserva(numero), rs);
    std::optional<std::string> titular;
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        titular = sqltext::trim(gFunciones->ValorCampo(rs.Fields("USUARIO").Value()).toText());
    gDB->CierraRecordset(rs);
    return titular;
}

void InsertWindow::ProximoNumeroInsert()
{
    // Counted in 64 bits: the eight digits of a number go far beyond a 16-bit counter.
    int64_t n = 0;
    resumeNext([&] {
        for (const std::string& sql : sentencias::mayorNumeroPorTabla())
            n = std::max(n, cuentaLeida(sql, "N").value_or(0));
    });
    // Above the highest number in use every number is free but for reservations; past eight
    // digits the lowest free one below is taken, and with none the load button says so.
    auto libreDesde = [](int64_t desde) {
        const Variant v(static_cast<long long>(desde));
        const Variant numeros[] = {v, v, v, v};
        return cuentaLeida(sentencias::libreDesde(), "Libre", numeros).value_or(0);
    };
    bool debajo = false;
    int64_t k = n + 1;
    for (;;) {
        if (k > sentencias::kMayorNumeroInsert || k < 1) {
            if (debajo) {
                k = sentencias::kMayorNumeroInsert;
                break;
            }
            debajo = true;
            k = 0;
            resumeNext([&] { k = libreDesde(1); });
            continue;
        }
        std::optional<std::string> titular;
        resumeNext([&] { titular = titularReserva(k); });
        if (titular && !titular->empty()) {
            int64_t siguiente = k + 1;
            if (debajo)
                resumeNext([&] { siguiente = libreDesde(k + 1); });
            k = siguiente;
            continue;
        }
        if (titular)   // released: the row goes and the number is proposed again
            resumeNext([&] { gDB->EjecutaConsultaSQL(sentencias::borraReservaLiberada(k)); });
        break;
    }
    resumeNext([&] { tomaNumero(k); });
}

} // namespace kvo
