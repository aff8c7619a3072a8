#pragma once
#include "data/Consulta.h"
#include "platform/Variant.h"
#include <array>
#include <span>
#include <string>

namespace kvo {

// A balance statement asked line by line: its text, one of a few made once for the process, and
// the values bound to its markers, kept in place (no allocation per call).
struct ConsultaSaldo {
    const std::string* texto = nullptr;
    std::array<Variant, 5> valores;
    size_t ligados = 0;
    std::span<const Variant> valoresLigados() const { return {valores.data(), ligados}; }
};

// The statements of the stock queries. Codes are brought to their key width (articles, lots and
// series 25, warehouses and units 4, positions 15) and quoted with their apostrophes doubled, or
// bound at that width to the markers of the statements asked line by line.
class SentenciasStock {
public:
    // Whether the article is handled by series and by lots.
    static ConsultaSaldo usoSerieLote(const std::string& IdArticulo);
    // The lot and series balance: each filter only when it is neither blank nor "Ignorar"; an
    // article by series only counts rows without lot, one by lots only rows without series.
    static ConsultaSaldo saldoSeriesLotes(const std::string& IdArticulo, const std::string& IdDeposito,
                                          const std::string& NroLote, const std::string& NroSerie,
                                          const std::string& IdPosicion, bool usaSerie, bool usaLote);
    // The balance of one lot in one warehouse; the empty lot is the stock without lot.
    static Consulta saldoLote(const std::string& IdArticulo, const std::string& IdDeposito,
                              const std::string& NroLote);
    // The lots with stock of an article in a warehouse, by lot code.
    static Consulta lotesConStock(const std::string& IdArticulo, const std::string& IdDeposito);
    static Consulta insumos(const std::string& IdArticulo);
    // One row when any article has components.
    static std::string algunInsumo();
    static std::string unidadArticulo(const std::string& IdArticulo);
    // The equivalence row stored from `IdUnidad` to `IdUnidadEquiv`.
    static std::string equivalencia(const std::string& IdArticulo, const std::string& IdUnidad,
                                    const std::string& IdUnidadEquiv);
    // The balance by unit in a warehouse, or over all warehouses when it is blank; in the UDKG
    // mode the unit plays no part.
    // The capture dialogs' stock rows: by position and lot (`conLote`) or by position, with stock,
    // in lot, position entry order and position order; the balance outside any position (with its
    // unit); and the lots and series with stock in a warehouse.
    static std::string saldosPorPosicion(const std::string& IdDeposito, const std::string& IdArticulo, bool conLote);
    static std::string saldoSinPosicion(const std::string& IdDeposito, const std::string& IdArticulo);
    static std::string seriesYLotesConStock(const std::string& IdArticulo, const std::string& IdDeposito);
    // The warehouses (IdDeposito) that hold a serial of an article, over its lots and positions, and
    // its balance (SaldoStock) in each: a serial is one unit wherever it lies.
    static std::string saldoSerie(const std::string& IdArticulo, const std::string& NroSerie);
    static std::string controlStock(const std::string& IdDeposito, const std::string& IdArticulo,
                                    const std::string& IdUnidad, bool stockUdKg);
};

// Whether an optional stock filter is switched off: "Ignorar", case and surrounding blanks ignored.
bool esIgnorar(const std::string& valor);

} // namespace kvo
