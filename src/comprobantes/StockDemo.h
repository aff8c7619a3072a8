#pragma once
#include <string>
#include <vector>

namespace kvo::comprobantes {

// A code the page offers to choose, with what it names.
struct Opcion {
    std::string codigo;
    std::string descripcion;
};

// What the page "Stock, lotes y unidades" does with the values chosen: the lists it offers and,
// for each action, the stock query's answers as lines of text. Quantities are read as typed (the
// regional separator or a point) and written with the regional separator. Errors the queries
// report go through the UI service as usual.
class StockDemo {
public:
    // Articles with lots, series, sizes, components, equivalences or balances in pieces.
    static std::vector<Opcion> articulos();
    static std::vector<Opcion> depositos();
    // The lots, series and positions stored for the article, by code.
    static std::vector<std::string> lotes(const std::string& articulo);
    static std::vector<std::string> series(const std::string& articulo);
    static std::vector<std::string> posiciones(const std::string& articulo);
    // The article's unit first, then the others its equivalences name.
    static std::vector<std::string> unidades(const std::string& articulo);

    // Description, unit and whether it goes by lots, series or sizes.
    std::string articulo(const std::string& articulo) const;
    // The balance by lot, series, position and warehouse (or by unit when lot and series are
    // "Ignorar"), the balance of the lot in the warehouse, and the balance in the article's unit
    // with its value in `unidad`.
    std::string saldos(const std::string& articulo, const std::string& deposito, const std::string& lote,
                       const std::string& serie, const std::string& posicion, const std::string& unidad) const;
    // First in, first out lots of the article in the warehouse for the quantity.
    std::string propuesta(const std::string& articulo, const std::string& deposito, const std::string& cantidad) const;
    std::string componentes(const std::string& articulo) const;
    // The equivalence between the two units and the quantity converted both ways.
    std::string conversion(const std::string& articulo, const std::string& de, const std::string& cantidad,
                           const std::string& a) const;
};

} // namespace kvo::comprobantes
