#pragma once
#include "data/Consulta.h"
#include "platform/Variant.h"
#include <string>
#include <vector>

namespace kvo {

class GridModel;
namespace ado {
class Recordset;
}

// What a voucher window passes to the loading of a source voucher besides the voucher and its
// grids, and what comes back in it.
struct ParametrosCarga {
    bool Inicializar = false;                 // taken, and not needed
    ado::Recordset* LrcsCpte = nullptr;       // in: the caller's header row (sheet warning); out: the source header
    bool Compras = false;                     // read the purchases tables (C_) instead of the sales ones (V_)
    std::string Proveedor;                    // with Compras: the supplier, in place of the complement
    int IdRepartoRM = 0;                      // in: -98 loads negative quantities; out: the header's IdReparto
    bool ConvertirMoneda = false;             // amounts times the header's exchange rate
    std::string WhrTareas;                    // a further condition of the tasks query (the caller's SQL)
    std::string CpteDestino;                  // the voucher type being made
    std::string LetraDestino;                 // its letter; "A" when blank for an invoice
};

// Opens `rs` on the statement through the main connection; a failure is thrown.
void abre(const Consulta& consulta, ado::Recordset& rs);

// The statement texts of the loading: the voucher's own queries with their values quoted
// (apostrophes doubled), the queries of every line with their values bound.
namespace sentencias {
std::string lineasPorHoja(const std::string& CpteDestino, const std::string& LetraDestino);
// The condition that finds the voucher: by complement (a number; blank is 0) or, for purchases,
// by supplier.
std::string condicionComprobante(const std::string& tc, const std::string& SucNroLetra,
                                 const std::string& IdComplemento, bool Compras, const std::string& Proveedor);
std::string cabecera(const std::string& prefijo, const std::string& condicion);
std::string tareas(const std::string& prefijo, const std::string& condicion, const std::string& WhrTareas);
// The article rows; `preparadas` is the setting FacturaNPPreparadas, `aFacturar` whether the
// destination is an invoice that takes only what is not prepared yet.
std::string articulos(const std::string& prefijo, const std::string& condicion, const std::string& tc,
                      bool preparadas, bool aFacturar);
std::string otrosConceptos(const std::string& prefijo, const std::string& condicion);
Consulta pendienteComprobante(const std::string& tc, const std::string& SucNroLetra, const std::string& clave);
Consulta pendienteMovido(const std::string& tc, const std::string& SucNroLetra, const std::string& clave);
Consulta aplicado(const std::string& SucNroLetra, const std::string& clave);
Consulta maestro(const std::string& clave);
Consulta listaConIva(const std::string& IdArticulo, const std::string& IdLista);
// Each article and unit of the voucher's lines (trimmed) with what one of that unit holds of the
// article's own unit, as UnidadesDelArticulo reads it; Null where it has no equivalence.
std::string unidadesDeLasLineas(const std::string& prefijo, const std::string& condicion);
} // namespace sentencias

// What one of `IdUnidad` holds of the article's own unit (1 for none, or one it has no equivalence for).
double UnidadesDelArticulo(const std::string& IdArticulo, const std::string& IdUnidad);
// The same from the factor a statement read (Null for none).
double UnidadesLeidas(const Variant& factor);
// The quantity of an article still to deliver on a voucher: its quantity less what has moved in
// stock against it, never below 0; both in the article's unit.
double CantRepartoPend(const std::string& tc, const std::string& SucNroLetra, const std::string& IdArticulo);

// Appends the tasks, articles and other concepts of a stored voucher to the three entry grids,
// each article with what is still open of it. Errors go to the standard error dialog under
// "AsignarDatosPresupuesto" (retry, go on, or leave with what was loaded).
// NPP_Cliente and NPP_IDCpte get the account and id of an order too long for the destination
// voucher's sheet, and are emptied otherwise.
void AsignarDatosComprobante(std::string& NPP_Cliente, std::string& NPP_IDCpte, const std::string& tc, const std::string& SucNroLetra,
                             const std::string& IdComplemento, GridModel& MSFlexGrid1, GridModel& MSFlexGrid2,
                             GridModel& MSFlexGrid3, ParametrosCarga& p);

// In lumber mode: folds the grid's last row into the first earlier row of the same article, unit,
// measures, unit price, lots, serials and source voucher (quantities added, length and amounts
// averaged by quantity) and removes it. False when no row matches or the quantities add to 0.
bool FusionaFilaRepetida(GridModel& MSFlexGrid2);

} // namespace kvo
