// The packed-list and balance operations of the common voucher object.
#include "cmncptes/ClsCmnCptes.h"
#include "stock/PipeList.h"
#include "stock/SaldosStock.h"

namespace kvo {

// Puts the text-list helpers of pipelist and the stock balance queries of kvo behind const members
// that read no object state. Most list methods hand back the helper's result as it is, while the
// balance methods return a number or fill the caller's references. ObtieneStock does more: it
// gathers its loose arguments into a FiltrosStock and copies two of them back after the query.
std::string ClsCmnCptes::StrSerieLote(const std::string& Serie_Lote) const
{
    return pipelist::StrSerieLote(Serie_Lote);
}

void ClsCmnCptes::DescomponeSerieLote(const std::string& Serie_Lote, std::vector<std::string>& arreglo) const
{
    // The assignment replaces whatever arreglo held; nothing is appended.
    arreglo = pipelist::DescomponeSerieLote(Serie_Lote);
}

void ClsCmnCptes::DescomponePosicionCantidadLote(const std::string& Posicion_Lote, const std::string& PIPELotes,
                                                 std::vector<std::string>& ArrPosiciones,
                                                 std::vector<std::string>& ArrCantidades,
                                                 std::vector<std::string>& ArrLote) const
{
    // The three lists are read together by index. CapturaLinea::lotesDePosiciones, which uses the
    // same helper, allows for a lot list shorter than the quantities.
    pipelist::DescomponePosicionCantidadLote(Posicion_Lote, PIPELotes, ArrPosiciones, ArrCantidades, ArrLote);
}

int32_t ClsCmnCptes::Cuenta_Series_Lotes(const std::string& PipeSeries, const std::string& PIPELotes,
                                         bool SinConsolidar) const
{
    return pipelist::Cuenta_Series_Lotes(PipeSeries, PIPELotes, SinConsolidar);
}

std::string ClsCmnCptes::ExtraeSerieLote(const std::string& Serie_Lote, int32_t QuePosicion) const
{
    return pipelist::ExtraeSerieLote(Serie_Lote, QuePosicion);
}

int32_t ClsCmnCptes::Cantidad_Series_Lotes(const std::string& Pipes) const
{
    return pipelist::Cantidad_Series_Lotes(Pipes);
}

std::string ClsCmnCptes::InsertaCHR255(const std::string& iPipe) const
{
    return pipelist::InsertaCHR255(iPipe);
}

void ClsCmnCptes::ObtieneStockxEquiv(const std::string& IdDeposito, const std::string& IdArticulo, std::string& UdBase,
                                     const std::string& udEquivBuscada, double& StockUdBase, double& StockEquiv) const
{
    kvo::ObtieneStockxEquiv(IdDeposito, IdArticulo, UdBase, udEquivBuscada, StockUdBase, StockEquiv);
}

double ClsCmnCptes::ObtieneStockLOTE(const std::string& IdArticulo, const std::string& IdDeposito,
                                     const std::string& NroLote) const
{
    // All three arguments are strings, so swapping article and warehouse would compile and query
    // the wrong thing.
    return kvo::ObtieneStockLOTE(IdArticulo, IdDeposito, NroLote);
}

double ClsCmnCptes::ObtieneStock(const std::string& IdArticulo, std::string* IdDeposito, const std::string& NroLote,
                                 const std::string& NroSerie, const std::string& IdPosicion,
                                 std::string* IdUnidad) const
{
    // A null IdDeposito or IdUnidad leaves its field as FiltrosStock creates it; the other three
    // filters are set even when empty.
    FiltrosStock f;
    if (IdDeposito)
        f.IdDeposito = *IdDeposito;
    f.NroLote = NroLote;
    f.NroSerie = NroSerie;
    f.IdPosicion = IdPosicion;
    if (IdUnidad)
        f.IdUnidad = *IdUnidad;
    // The balance is kept in a local because the filters still have to be copied back: the call
    // receives f itself and may have changed the warehouse or unit. With a null IdDeposito and a
    // given IdUnidad, only the unit returns to the caller.
    const double saldo = kvo::ObtieneStock(IdArticulo, f);
    if (IdDeposito)
        *IdDeposito = f.IdDeposito;
    if (IdUnidad)
        *IdUnidad = f.IdUnidad;
    return saldo;
}

int32_t ClsCmnCptes::Busca_Lotes_Series(const std::string& PipeSeriesLotes, const std::string& QueSerieLote) const
{
    return pipelist::Busca_Lotes_Series(PipeSeriesLotes, QueSerieLote);
}

} // namespace kvo
