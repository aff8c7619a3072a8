#pragma once
#include "app/CodigoArticulo.h"
#include "data/ado/Recordset.h"
#include "platform/Amount.h"
#include <optional>
#include <string>

namespace kvo {

class DB_Dll;

// The scale-label mask and the decimals of its amount. Nothing in the program fills them, so
// scale labels are searched as typed unless a caller sets them.
extern std::string gMascaraBalanza;
extern std::string gDecimalesBalanza;

// What the user typed or scanned in a code field, and how to search it.
struct BusquedaArticulo {
    std::string codigo;
    bool soloLectura = true;        // forward-only and read-only; false: dynamic and optimistic
    bool esCodigoBarra = false;     // look in the main barcode before the article code
    std::string cuentaProveedor;    // a supplier account: search its codes too
    std::string idLista;            // a purchase list of that supplier to look in first
};

// The outcome. The recordset given to the search is left on the found row of V_MA_ARTICULOS
// (every column, UDBASE the article's unit; the barcode searches add a second IDUNIDAD, the unit of
// the barcode that matched), or empty when nothing was found.
struct ArticuloEncontrado {
    bool encontrado = false;
    std::string codigo;                      // the IDARTICULO found; else the code without prefixes
    bool esCodigoBarra = false;              // false when the text had three characters or fewer
    std::optional<std::string> descripcion;  // DESCRIPCION of the row found
    std::string udBase;                      // UDBASE of the last query that returned a row
    std::optional<double> cantidad;          // from a quantity prefix or a scale label
    std::optional<Amount> importe;           // from a scale label that prints a total
    std::optional<std::string> nroLote;      // from a lot prefix
};

// The settings of this run: automatic lots, the scale-label mask, and whether this is the
// article-master program (where the quantity and lot prefixes are off).
OpcionesCodigo opcionesDeSesion();
// Whether an executable name is one of the article-master program's.
bool esMaestroDeArticulos(const std::string& ejecutable);

// Finds an article by its code, main barcode, box barcode, alternative barcodes or, with a supplier
// account, the supplier's code, in that order, each query run only when the previous one found
// nothing. With a lot prefix the whole text is first tried as an article code.
// A query that fails is put to the user (retry it, go on with the next, or give up: not found).
ArticuloEncontrado BuscaArticuloPorCodigo(DB_Dll& db, const BusquedaArticulo& busqueda, ado::Recordset& lrcs,
                                          const OpcionesCodigo& opciones);
// The same on the main connection with the settings of this run.
ArticuloEncontrado BuscaArticuloPorCodigo(const BusquedaArticulo& busqueda, ado::Recordset& lrcs);

} // namespace kvo
