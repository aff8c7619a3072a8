#pragma once
#include <string>

namespace kvo {

// What the load filters dialog's boxes hold when its condition is built.
struct CajasFiltro {
    bool filtroEspecial = false;   // the Especial box takes part
    std::string especialName;      // the column the Especial list is matched against
    std::string especial;
    std::string familias;          // comes back without blanks when it held a list
    std::string marcas;
    std::string proveedores;
    std::string rubros;
    bool filtroArticulos = false;  // the articles box is shown
    std::string articulos;
    bool sinComodato = false;      // leave out the articles on loan
};

// The WHERE clause over the article master that the boxes' code lists ask for (" where ..."),
// empty when no list was given and no loan condition asked. The family list opens the condition
// anew and the others are joined with " and "; the articles box takes part only when
// `conArticulos` and the box is shown. Every code becomes a quoted literal with its apostrophes
// doubled, so a typed code can only ever be a code.
std::string ArmaWhereFiltros(CajasFiltro& cajas, bool conArticulos);

// `where` with every IDTIPO outside its quoted literals (any case) made V_MA_ARTICULOS.IDTIPO, for
// a SELECT that joins the brands.
std::string calificaIdTipo(const std::string& where);

} // namespace kvo
