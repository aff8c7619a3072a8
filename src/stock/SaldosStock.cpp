#include "stock/SaldosStock.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "stock/ModStock.h"
#include "stock/SentenciasStock.h"

namespace kvo {
namespace {

bool marcado(const Variant& v)
{
    return !v.isNull() && !v.isEmpty() && v.toDouble() != 0;
}

// The one SUM(CANTIDAD) of a balance statement, its first column (SaldoStock); a sum without rows
// is Null and reads 0.
void leeSaldo(ado::Recordset& rs, double& saldo)
{
    saldo = gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields(0L).Value()));
}

double saldoPorUnidad(const std::string& IdArticulo, FiltrosStock& f)
{
    if (esIgnorar(f.IdDeposito))
        f.IdDeposito = gFunciones->FormatoClave(Variant(std::string(recorta(Cfg("DepositoDefault")))), 4);
    if (esIgnorar(f.IdUnidad)) {
        const std::string unidad(recorta(gDB->DatosTabla("v_ma_articulos", IdArticulo, "IdUnidad", "IdArticulo").toText()));
        f.IdUnidad = gFunciones->FormatoClave(Variant(unidad), 4);
    }
    return ControlStock(f.IdDeposito, IdArticulo, f.IdUnidad);
}

} // namespace

double ObtieneStock(const std::string& IdArticulo, FiltrosStock& f)
{
    if (esIgnorar(f.NroLote) && esIgnorar(f.NroSerie))
        return saldoPorUnidad(IdArticulo, f);
    // Asked for each line: the steps reach the call through one reference, so that each fits in its
    // std::function without an allocation, and the error handling is made once.
    static const auto tratamiento = tratamientoErrores("ObtieneStock");
    struct Lectura {
        Lectura(const std::string& a, FiltrosStock& filtros) : articulo(a), f(filtros) {}
        const std::string& articulo;
        FiltrosStock& f;
        ado::Recordset rs;
        ConsultaSaldo consulta;
        bool usaSerie = false, usaLote = false;
        double saldo = 0;
    } l(IdArticulo, f);
    runSteps({[&l] {
                  l.consulta = SentenciasStock::usoSerieLote(l.articulo);
                  gDB->AbrirRecordset(*l.consulta.texto, l.consulta.valoresLigados(), l.rs);
              },
              [&l] {
                  // An article missing from the master fails here, and is reported. The columns
                  // are read by their place in the statement: USASERIE, USALOTE.
                  l.usaSerie = marcado(l.rs.Fields(0L).Value());
                  l.usaLote = marcado(l.rs.Fields(1L).Value());
              },
              [&l] {
                  l.consulta = SentenciasStock::saldoSeriesLotes(l.articulo, l.f.IdDeposito, l.f.NroLote, l.f.NroSerie,
                                                                 l.f.IdPosicion, l.usaSerie, l.usaLote);
                  gDB->AbrirRecordset(*l.consulta.texto, l.consulta.valoresLigados(), l.rs);
              },
              [&l] { leeSaldo(l.rs, l.saldo); },
              [&l] { gDB->CierraRecordset(l.rs); }},
             tratamiento);
    return l.saldo;
}

double ObtieneStockLOTE(const std::string& IdArticulo, const std::string& IdDeposito, const std::string& NroLote)
{
    double saldo = 0;
    ado::Recordset rs;
    const Consulta suma = SentenciasStock::saldoLote(IdArticulo, IdDeposito, NroLote);
    runSteps({[&] { gDB->AbrirRecordset(suma.texto, suma.valores, rs); },
              [&] { leeSaldo(rs, saldo); },
              [&] { gDB->CierraRecordset(rs); }},
             tratamientoErrores("ObtieneStock"));
    return saldo;
}

void ObtieneStockxEquiv(const std::string& IdDeposito, const std::string& IdArticulo, std::string& UdBase,
                        const std::string& udEquivBuscada, double& StockUdBase, double& StockEquiv)
{
    // An empty base is the article's unit, as in the conversion; read with a blank unit, the
    // balance would be none whatever the stock.
    if (recorta(UdBase).empty())
        UdBase = ObtieneUnidadArticulo(IdArticulo);
    StockUdBase = ControlStock(IdDeposito, IdArticulo, UdBase);
    StockEquiv = udEquivBuscada.empty() ? 0 : ConvierteCantidadAUnidad(IdArticulo, UdBase, StockUdBase, udEquivBuscada);
}

} // namespace kvo
