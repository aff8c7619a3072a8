#include "posting/ActualizaStock.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/UiService.h"
#include "posting/ActualizaStockEstado.h"
#include "posting/ActualizaStockReglas.h"
#include "posting/ActualizaStockSalida.h"
#include "posting/DescargaInsumos.h"
#include "posting/ExistenciaLote.h"
#include "posting/ItemsLinea.h"
#include "posting/PendienteOrigen.h"
#include "posting/AsientoStock.h"
#include "posting/SignoComprobante.h"
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace kvo {
namespace {

using sqltext::equalsNoCase;
using sqltext::trim;
namespace tx = textosPosting;

bool configSi(const char* clave)
{
    return equalsNoCase(trim(Cfg(clave)), "SI");
}

// One call of the posting.
class Posting {
public:
    Posting(const ComunPosting& comun, GridModel& grilla, ParametrosActualizaStock& p)
        : comun_(comun), grilla_(grilla), p_(p), salida_(p.GeneraSentenciaSQL, p.SQLTemp),
          existencia_(p.GeneraSentenciaSQL), pendiente_(p.GeneraSentenciaSQL)
    {
    }

    // False when the posting stopped on a failure; the user has been told and nothing stays.
    bool ejecuta();

private:
    bool prepara();
    bool pasadas();
    // Whether line `fila` is posted in the current pass: a production order's later stage leaves
    // out what its earlier ones posted.
    bool sePosta(int32_t fila);
    // A later stage of a production order with nothing its earlier ones did not post is a repeat.
    bool quedaAlgo();
    // Which of a production order's lines its earlier stages posted, read in the posting.
    void etapasAnteriores();
    bool linea();
    bool movimiento(const ItemLinea& item);
    bool envia(const std::string& sentencia);
    bool envia(const Consulta& sentencia);
    bool falla(const std::string& mensaje);
    bool paso(const std::function<void()>& f);
    void devuelveParametros();
    // The accounting lines of the stock movement: of line `fila`, or of the whole grid for 0.
    // False when the posting ended: stock is not posted without the entry that failed.
    bool asiento(int32_t fila, std::vector<Consulta>& sentencias);
    std::vector<Consulta> generaAsiento(int32_t fila);
    // The entry's statements: a batch gathers them as one text, a direct posting runs each.
    bool enviaAsiento(const std::vector<Consulta>& sentencias);

    const ComunPosting& comun_;
    GridModel& grilla_;
    ParametrosActualizaStock& p_;
    SalidaPosting salida_;
    ExistenciaLote existencia_;
    PendienteOrigen pendiente_;
    EstadoActualizaStock e_;
    MovimientoLigado ligado_;   // the movements' bound statement, its text kept while it serves
};

// A run-time error is put to the user: retry runs the step again, any other answer ends the
// posting undone.
bool Posting::paso(const std::function<void()>& f)
{
    for (;;) {
        try {
            f();
            return true;
        } catch (...) {
            const ErrorInfo error = errorOf(std::current_exception());
            gProgreso->CierraProgreso();
            if (tratamientoErrores(tx::kRutina)(error) != Resume::Retry) {
                salida_.deshace();
                return false;
            }
        }
    }
}

bool Posting::falla(const std::string& mensaje)
{
    salida_.deshace();
    ui().msgBox(mensaje, mb::Critical | mb::OkOnly, tx::kTituloError);
    gProgreso->CierraProgreso();
    return false;
}

bool Posting::envia(const std::string& sentencia)
{
    std::string error;
    return salida_.envia(sentencia, error) || falla(error);
}

bool Posting::envia(const Consulta& sentencia)
{
    std::string error;
    return salida_.envia(sentencia, error) || falla(error);
}

bool Posting::ejecuta()
{
    if (!paso([&] {
            e_.AsignaLoteIngreso = configSi("AsignacionAutomaticaDeLoteING");
            e_.mov.UsaUDEquiv = configSi("ConfirmaUDEquiv");
            e_.TipoMov = 0;
            if (p_.MuestraCartel)
                gProgreso->MuestraProgreso(tx::kCartelInicio, false);
            comun_.asiento.comprobante.clear();
            // Everything the posting reads to number its lots and movements is read inside it.
            salida_.abre();
        }))
        return false;
    if (!prepara() || !quedaAlgo() || !pasadas())
        return false;

    const CanalInsumos canal{salida_.lote(), [this](const std::function<void()>& f) { return paso(f); },
                             [this](const std::string& s) { return envia(s); },
                             [this](const Consulta& c) { return envia(c); },
                             [this](const std::string& m) { return falla(m); }, &existencia_};
    if (!descargaInsumos(e_.mov, grilla_, canal))
        return false;
    devuelveParametros();
    // A transfer discharges no components, so its second run has nothing to do.
    if (p_.EsTransferencia) {
        e_.mov.Pasada = 3;
        e_.mov.Signo = static_cast<int16_t>(-e_.mov.Signo);
    }
    if (p_.MuestraCartel)
        gProgreso->CierraProgreso();
    if (salida_.lote()) {
        std::vector<Consulta> entrada;
        if (!paso([&] {
                e_.TipoMov = tipoMovimiento(p_.tc, e_.mov.TcOrigen, e_.mov.HayComodato, e_.mov.CuentaMov,
                                            Cfg("CuentaCtroDist"));
            }) ||
            !asiento(0, entrada) || !envia(textoAsiento(entrada)))
            return false;
    }
    std::string error;
    return salida_.termina(error) || falla(error);
}

bool Posting::prepara()
{
    ContextoMovimiento& m = e_.mov;
    std::string tcOrigenDado;
    bool grabado = false;
    return paso([&] {
               m.CuentaMov = p_.Cuenta;
               tcOrigenDado = trim(p_.TcOrigen);
               e_.EsOP = esOrdenProduccion(p_.tc);
               if (e_.EsOP)
                   e_.HaySPNL = TieneSPNL(p_.tc, p_.SucNroLetra);
               p_.TcOrigen = tcOrigenPreparado(p_.TcOrigen, &m.TcOrigenDelGrid);
               p_.ComprobanteOrigen = comprobanteOrigenPreparado(p_.ComprobanteOrigen, &m.ComprobanteOrigenDelGrid);
               e_.IrObligatorio = irObligatorio(Cfg("IR_Oblig"));
           }) &&
           (!registraRecepcion(p_.tc, tcOrigenDado, e_.IrObligatorio) ||
            envia(sentenciaFechaRecepcion(p_.TcOrigen, p_.ComprobanteOrigen, p_.Fecha))) &&
           paso([&] {
               m.Signo = p_.SignoRemota != 0 ? p_.SignoRemota : ObtieneSignoComprobante(p_.tc, false, comun_.debitoProveedor);
               if (m.Signo == 0)
                   m.Signo = -1;
           }) &&
           paso([&] {
               if (e_.AsignaLoteIngreso && m.Signo == 1)
                   p_.LoteFijo = ObtieneLoteAutomatico();
           }) &&
           paso([&] {
               const Variant sistema = gDB->DatosTabla("V_TA_CPTE", p_.tc, "SISTEMA", "Codigo", 8, "", true, false);
               m.EsSistemaCompras = equalsNoCase(gFunciones->ValorCampo(sistema).toText(), "COMPRAS");
               p_.IdDeposito = depositoPreparado(p_.IdDeposito, Cfg("DepositoDefault"));
               p_.IdMotivoStock = motivoPreparado(p_.IdMotivoStock, Cfg("MotivoStockDefault"), &m.MotivoDelGrid);
               p_.IdDepositoDestino = depositoDestinoPreparado(p_.IdDepositoDestino);
               e_.CantPasadas = cantidadPasadas(p_.EsTransferencia, e_.EsOP, e_.HaySPNL);
           }) &&
           paso([&] {
               ado::Recordset rs;
               gDB->AbrirRecordset(sentenciaMaxSecuencia(p_.tc, p_.SucNroLetra), rs);
               double maximo = 0;
               if (!rs.Bof())
                   maximo = gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields(0L).Value()));
               gDB->CierraRecordset(rs);
               m.Secuencia = p_.SecuenciaFija > 0 ? static_cast<int32_t>(p_.SecuenciaFija) : 0;
               if (e_.EsOP) {
                   p_.IdDepositoDestino = p_.IdDeposito;
                   m.Secuencia = static_cast<int32_t>(maximo);
                   if (m.Secuencia != 0)
                       ++m.Secuencia;
               }
               // Read in the posting's own transaction: a voucher whose movements are already
               // written where this posting would number its own is posted once only.
               grabado = maximo > m.Secuencia;
               e_.Continua = maximo > 0;
               if (e_.EsOP && e_.Continua)
                   etapasAnteriores();
           }) &&
           (!grabado || falla(tx::yaGrabado(p_.tc, p_.SucNroLetra))) &&
           (e_.etapaCambiada.empty() || falla(e_.etapaCambiada)) &&
           paso([&] {
               m.tc = p_.tc;
               m.SucNroLetra = p_.SucNroLetra;
               m.IdComplemento = p_.IdComplemento;
               m.Fecha = p_.Fecha;
               m.EsTransferencia = p_.EsTransferencia;
               m.Aduana = p_.Aduana;
               m.LoteOrigen = p_.LoteOrigen;
               m.SignoRemota = p_.SignoRemota;
               m.IdDeposito = p_.IdDeposito;
               m.IdDepositoDestino = p_.IdDepositoDestino;
               m.Cuenta = p_.Cuenta;
               m.IdMotivoStock = p_.IdMotivoStock;
               m.TcOrigen = p_.TcOrigen;
               m.ComprobanteOrigen = p_.ComprobanteOrigen;
               m.IdTecnico = p_.IdTecnico;
               m.IdVendedor = p_.IdVendedor;
               m.gLenDesc = comun_.gLenDesc;
               m.PIVA = comun_.alicuotaIVA;
           });
}

void Posting::etapasAnteriores()
{
    // What earlier stages moved of each article, each way, is what their lines took: the grid's
    // lines of the article, in order, are taken as posted while it covers them whole.
    std::map<std::pair<std::string, int>, double> grabado;
    ado::Recordset rs;
    gDB->AbrirRecordset(sentenciaArticulosGrabados(p_.tc, p_.SucNroLetra), rs);
    while (!rs.Eof()) {
        const std::string articulo = sqltext::upper(trim(gFunciones->ValorCampo(rs.Fields(0L).Value()).toText()));
        const int sentido = gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields(1L).Value())) > 0 ? 1 : -1;
        grabado[{articulo, sentido}] += gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields(2L).Value()));
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    constexpr double kCero = 0.00005;
    for (int16_t pasada = 1; pasada <= e_.CantPasadas; ++pasada)
        for (int32_t fila = 1; fila < grilla_.Rows(); ++fila) {
            if (!lineaSePosta(grilla_, fila, true, pasada))
                continue;
            const std::string articulo = trim(grilla_.TextMatrix(fila, GrillaArticulos::IdArticulo));
            const double linea = gFunciones->TextoAMoneda(grilla_.TextMatrix(fila, GrillaArticulos::Cantidad)).toDouble();
            // A line of negative quantity moves the other way: a component given back comes in.
            const int sentido = (pasada == 1 ? 1 : -1) * (linea < 0 ? -1 : 1);
            double& queda = grabado[{sqltext::upper(articulo), sentido}];
            const double cantidad = std::abs(linea);
            if (queda + kCero >= cantidad) {
                e_.filasGrabadasOP.insert(fila);
                queda -= cantidad;
            } else if (queda > kCero && e_.etapaCambiada.empty()) {
                e_.etapaCambiada = tx::etapaCambiaLinea(fila, articulo, p_.tc, p_.SucNroLetra);
            }
        }
}

bool Posting::pasadas()
{
    for (e_.mov.Pasada = 1; e_.mov.Pasada <= e_.CantPasadas; ++e_.mov.Pasada) {
        e_.mov.Signo = signoPasada(e_.mov.Pasada, e_.mov.Signo, p_.EsTransferencia, e_.EsOP);
        const int32_t filas = grilla_.Rows();
        for (e_.Fila = 1; e_.Fila < filas; ++e_.Fila) {
            bool posta = false;
            if (!paso([&] { posta = sePosta(e_.Fila); }))
                return false;
            if (posta && !linea())
                return false;
        }
    }
    return true;
}

bool Posting::sePosta(int32_t fila)
{
    return lineaSePosta(grilla_, fila, e_.EsOP, e_.mov.Pasada) && e_.filasGrabadasOP.count(fila) == 0;
}

bool Posting::quedaAlgo()
{
    if (!e_.EsOP || !e_.Continua)
        return true;
    bool queda = false;
    if (!paso([&] {
            const int16_t pasada = e_.mov.Pasada;
            for (e_.mov.Pasada = 1; e_.mov.Pasada <= e_.CantPasadas && !queda; ++e_.mov.Pasada)
                for (int32_t fila = 1; fila < grilla_.Rows() && !queda; ++fila)
                    queda = sePosta(fila);
            e_.mov.Pasada = pasada;
        }))
        return false;
    return queda || falla(tx::yaGrabado(p_.tc, p_.SucNroLetra));
}

bool Posting::linea()
{
    std::vector<ItemLinea> items;
    const PasadaItems pasada{e_.mov.Signo, p_.EsTransferencia, p_.LoteFijo};
    if (!paso([&] {
            e_.IdArticuloFila = trim(grilla_.TextMatrix(e_.Fila, GrillaArticulos::IdArticulo));
            items = itemsDeLinea(grilla_, e_.Fila, pasada);
        }))
        return false;
    if (!itemsSumanLaLinea(grilla_, e_.Fila, items, pasada))
        return falla(tx::itemsNoSuman(e_.Fila, e_.IdArticuloFila));
    for (const ItemLinea& item : items) {
        ++e_.mov.Secuencia;
        // An order with "spnl" movements posts no returns: the rest of the line is left out.
        if (item.cantidadItem < 0 && e_.EsOP && e_.HaySPNL)
            break;
        if (!movimiento(item))
            return false;
    }
    return true;
}

bool Posting::movimiento(const ItemLinea& item)
{
    MovimientoOMensaje fila;
    if (!paso([&] { fila = armaMovimiento(e_.mov, grilla_, e_.Fila, item); }))
        return false;
    if (const std::string* rechazo = std::get_if<std::string>(&fila))
        return falla(*rechazo);
    std::optional<std::string> falta;
    if (!paso([&] { falta = existencia_.falta(std::get<MovimientoStock>(fila), e_.Fila, item.talle); }))
        return false;
    if (falta)
        return falla(*falta);
    const MovimientoStock& mov = std::get<MovimientoStock>(fila);
    if (mov.IDDEPOSITO_DESTINO && mismoDeposito(mov.IdDeposito, *mov.IDDEPOSITO_DESTINO))
        return falla(tx::transferenciaAlMismoDeposito(e_.Fila, e_.IdArticuloFila, mov.IdDeposito));
    std::optional<std::string> excede;
    if (!paso([&] { excede = pendiente_.excede(mov, e_.Fila); }))
        return false;
    if (excede)
        return falla(*excede);
    devuelveParametros();
    e_.filasPostadas.insert(e_.Fila);

    if (p_.MuestraCartel) {
        bool cancelado = false;
        gProgreso->ActualizaProgreso(cancelado, tx::kCartelLinea,
                                     trim(grilla_.TextMatrix(e_.Fila, GrillaArticulos::IdArticulo)) + "  " +
                                         grilla_.TextMatrix(e_.Fila, GrillaArticulos::Descripcion),
                                     std::to_string(e_.Fila) + " de " + std::to_string(grilla_.Rows() - 1));
    }
    if (salida_.lote())
        return envia(sentenciaMovimientoStock(mov));
    // Each line enters the accounting entry once, with its first movement.
    std::vector<Consulta> entrada;
    if (e_.filasConAsiento.insert(e_.Fila).second && !asiento(e_.Fila, entrada))
        return false;
    // The movement's values bound: its text is the same for every movement, prepared once.
    return envia(movimientoStockLigado(mov, ligado_)) && enviaAsiento(entrada);
}

bool Posting::asiento(int32_t fila, std::vector<Consulta>& sentencias)
{
    if (!paso([&] { sentencias = generaAsiento(fila); }))
        return false;
    // Stock is never posted without its entry: a later stage adds to the voucher's, any other
    // posting that finds one stops.
    if (comun_.asiento.existia)
        return falla(tx::asientoExistente(p_.tc, p_.SucNroLetra));
    return !comun_.asiento.fallido || falla(tx::kAsientoFallido);
}

bool Posting::enviaAsiento(const std::vector<Consulta>& sentencias)
{
    if (salida_.lote()) {
        const std::string texto = textoAsiento(sentencias);
        return trim(texto).empty() || envia(texto);
    }
    for (const Consulta& c : sentencias)
        if (!(c.valores.empty() ? envia(c.texto) : envia(c)))
            return false;
    return true;
}

std::vector<Consulta> Posting::generaAsiento(int32_t fila)
{
    auto parte = [this](size_t desde, size_t largo) {
        return desde < p_.SucNroLetra.size() ? p_.SucNroLetra.substr(desde, largo) : std::string();
    };
    std::string motivo = e_.mov.IdMotivoStock;
    std::string tc = p_.tc;
    std::string suc = parte(0, 4);
    std::string nro = parte(4, 8);
    std::string letra = parte(12, 1);
    bool esDebito = true;
    int16_t secuencia = 1;
    // The stage marks hold for this posting's calls only.
    struct Etapa {
        EstadoAsientoStock& e;
        ~Etapa()
        {
            e.etapa = false;
            e.filasEtapa.clear();
        }
    } etapa{comun_.asiento};
    comun_.asiento.etapa = e_.Continua;
    if (e_.Continua && fila == 0)
        comun_.asiento.filasEtapa = e_.filasPostadas;
    return generaAsientoStock(comun_.asiento, comun_.asientosXStock, grilla_, motivo, tc, suc, nro, letra, p_.Fecha,
                              esDebito, e_.TipoMov, fila, secuencia, [this](const std::string& t) {
                                  return ObtieneSignoComprobante(t, false, comun_.debitoProveedor);
                              }, !salida_.lote());
}

// The texts the movement rows rewrite reach the caller as they stand.
void Posting::devuelveParametros()
{
    p_.IdMotivoStock = e_.mov.IdMotivoStock;
    p_.TcOrigen = e_.mov.TcOrigen;
    p_.ComprobanteOrigen = e_.mov.ComprobanteOrigen;
}

} // namespace

void ActualizaStock(const ComunPosting& comun, GridModel& MSFlexGrid2, ParametrosActualizaStock& p)
{
    p.HayError = false;
    if (trim(gUNegocio).empty()) {
        ui().msgBox(tx::kSinUnidadNegocio, mb::Critical | mb::OkOnly, tx::kTituloSinUnidadNegocio);
        p.HayError = true;
        return;
    }
    Posting posting(comun, MSFlexGrid2, p);
    p.HayError = !posting.ejecuta();
}

} // namespace kvo
