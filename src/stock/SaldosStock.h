#pragma once
#include <string>

namespace kvo {

// The optional filters of ObtieneStock; "Ignorar" (any case) switches one off.
struct FiltrosStock {
    std::string IdDeposito = "Ignorar";
    std::string NroLote = "Ignorar";
    std::string NroSerie = "Ignorar";
    std::string IdPosicion = "Ignorar";
    std::string IdUnidad = "Ignorar";
};

// With lot and series both "Ignorar", the balance by unit of ControlStock: IdDeposito "Ignorar"
// becomes the key of setting DepositoDefault and IdUnidad "Ignorar" the article's unit, both
// written back. Otherwise the balance by lot, series, position and warehouse of
// STK_SERIES_Y_LOTES, where a blank or "Ignorar" warehouse means all of them. Errors are reported
// under "ObtieneStock"; the balance read so far (0) is kept when the user leaves.
double ObtieneStock(const std::string& IdArticulo, FiltrosStock& filtros);

// The balance of one lot in one warehouse; the empty lot means the stock without lot (empty or
// Null). The warehouse always filters, blank too.
double ObtieneStockLOTE(const std::string& IdArticulo, const std::string& IdDeposito, const std::string& NroLote);

// The balance in UdBase (the article's unit when empty, written back) and its value in
// udEquivBuscada (0 when that is empty). An unknown article with an empty UdBase is an error for
// the caller.
void ObtieneStockxEquiv(const std::string& IdDeposito, const std::string& IdArticulo, std::string& UdBase,
                        const std::string& udEquivBuscada, double& StockUdBase, double& StockEquiv);

} // namespace kvo
