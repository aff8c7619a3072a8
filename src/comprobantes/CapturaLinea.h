#pragma once
#include "dbgrid/GridModel.h"
#include <map>
#include <string>

namespace kvo::comprobantes {

class ComprobantePrueba;

// The series, lots and positions of the current line of the sample voucher's articles grid, asked
// through the common voucher object's capture drivers. Lots and series land in the line's columns
// 21 and 22 (in choice mode "lot ÿ serial" items and their quantities); positions, which the grid
// has no column for, are kept here by row, and the lots taken from them go to columns 21 and 22 as
// a choice of lots does. A changed quantity totals the line again.
class CapturaLinea {
public:
    explicit CapturaLinea(ComprobantePrueba& comprobante);

    // Lots, serials or sizes of the line, typed (entry: incoming stock) or chosen from the stock
    // of the warehouse (choice: outgoing stock). `deposito` blank: the line's warehouse, else the
    // default one. The answer is a text for the results box.
    std::string lotesYSeries(bool eleccion, const std::string& deposito);
    // The positions (and lots, for an article by lots) the line's quantity is taken from.
    std::string posiciones(const std::string& deposito);

    struct Posiciones {
        std::string articulo;   // the line's article when they were taken
        std::string posiciones;
        std::string lotes;
    };
    // The positions of a row, empty when it has none or its article changed since.
    Posiciones posicionesDe(int fila) const;
    // The row's positions go (its article changed).
    void olvida(int fila) { posiciones_.erase(fila); }

private:
    struct Linea {
        int fila = 0;
        std::string articulo, descripcion, unidad, deposito;
        double cantidad = 0;
        bool serie = false, lote = false, talle = false;
    };
    // The current line, or a message why there is none to act on.
    bool lineaActual(const std::string& deposito, Linea& l, std::string& mensaje) const;
    void cambiaCantidad(const Linea& l, double cantidad);
    void lotesDePosiciones(int fila, const Posiciones& p);

    ComprobantePrueba& comprobante_;
    std::map<int, Posiciones> posiciones_;
};

} // namespace kvo::comprobantes
