#pragma once
#include "data/Consulta.h"
#include "data/ParCampoValor.h"
#include "posting/MovimientoLigado.h"
#include <optional>
#include <string>

namespace kvo {

class GridModel;

// One V_MV_STOCK row of a components voucher ("PE"): the movement of a recipe component, or of the
// recipe article itself, as finished SQL literals in the order of its columns. The optional columns
// are left out of the statement when empty.
struct MovimientoInsumo {
    std::string TC;
    std::string IdComprobante;
    std::optional<std::string> IdComplemento;    // none on purchase vouchers
    std::string Secuencia;
    std::string Fecha;
    std::string IdDeposito;
    std::string IdArticulo;
    std::string Descripcion;
    std::optional<std::string> NroLote;          // a movement of a lot only
    std::string IdUnidad;
    // CantidadUD and IdUnidadBase go together: both or neither (the article's own movement only).
    std::optional<std::string> CantidadUD;
    std::optional<std::string> IdUnidadBase;
    std::string Cantidad;
    std::optional<std::string> CuentaProveedor;  // none without a supplier account
    std::string IdMotivoStock;
    std::string PrecioVenta = "0";
    std::string Importe_S_iva = "0";
    std::string Costo;
    std::string Tc_Origen;
    std::string IdComprobante_Origen;
    std::string ControladoPor;
};

// Each column of the row in column order, the empty optional columns left out, as
// f(column, literal).
template <class F>
void recorreMovimientoInsumo(const MovimientoInsumo& m, F&& f)
{
    auto opcional = [&](const char* campo, const std::optional<std::string>& valor) {
        if (valor)
            f(campo, *valor);
    };
    f("TC", m.TC);
    f("IdComprobante", m.IdComprobante);
    opcional("IdComplemento", m.IdComplemento);
    f("Secuencia", m.Secuencia);
    f("Fecha", m.Fecha);
    f("IdDeposito", m.IdDeposito);
    f("IdArticulo", m.IdArticulo);
    f("Descripcion", m.Descripcion);
    opcional("NroLote", m.NroLote);
    f("IdUnidad", m.IdUnidad);
    if (m.CantidadUD && m.IdUnidadBase) {
        f("CantidadUD", *m.CantidadUD);
        f("IdUnidadBase", *m.IdUnidadBase);
    }
    f("Cantidad", m.Cantidad);
    opcional("CuentaProveedor", m.CuentaProveedor);
    f("IdMotivoStock", m.IdMotivoStock);
    f("PrecioVenta", m.PrecioVenta);
    f("Importe_S_iva", m.Importe_S_iva);
    f("Costo", m.Costo);
    f("Tc_Origen", m.Tc_Origen);
    f("IdComprobante_Origen", m.IdComprobante_Origen);
    f("ControladoPor", m.ControladoPor);
}

// The row's column/value pairs in column order, the empty optional columns left out.
ParesCampoValor paresMovimientoInsumo(const MovimientoInsumo& m);
// "INSERT INTO V_MV_STOCK(columns) VALUES (literals)".
std::string sentenciaMovimientoInsumo(const MovimientoInsumo& m);
// The same with its values bound where their literals allow (the date stays written in), made by
// `ligado`, which a posting keeps for all its components' movements: they then share a text for
// each set of columns, prepared once.
const Consulta& movimientoInsumoLigado(const MovimientoInsumo& m, MovimientoLigado& ligado);

// What a grid line's recipe is applied to.
struct BaseInsumos {
    double cantidad = 0;        // per unit of the recipe, or the whole of a percentage recipe
    bool porPorcentaje = false; // the recipe's quantities are percentages
};
// The line's quantity in the article's unit, as the recipe is of one of that unit (2 boxes of 12
// make 24 recipes); a percentage recipe (column 68) takes the quantity in the base unit (column 74)
// instead when that is above 0.
BaseInsumos baseInsumos(const GridModel& grilla, int fila);

// A recipe element's code: a component article, or "*" and a description for a free component.
struct CodigoInsumo {
    std::string codigo;        // the article code, or "*"
    std::string descripcion;   // a free component's description
    bool libre = false;
};
CodigoInsumo codigoInsumo(const std::string& limpio);

// How much of a component one line takes: its quantity per unit times the base, or its percentage
// of the base.
double cantidadInsumo(const BaseInsumos& base, double cantidadReceta);

// The next number of a components voucher as the numbering book is told it: the number of the
// 13-character id plus 1, after the blank that leads a positive number's text (" 43").
std::string numeroSiguienteInsumos(const std::string& IdComprobante);

} // namespace kvo
