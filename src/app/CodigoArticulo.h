#pragma once
#include "platform/Amount.h"
#include <optional>
#include <string>

namespace kvo {

// What decorates a typed or scanned article code, and the settings that switch each one on.
struct OpcionesCodigo {
    bool maestroArticulos = false;       // the article-master program: no quantity or lot prefix
    bool asignaLoteAutomatico = false;   // gAsignaLoteAutomatico: "lot A code" prefix
    std::string mascaraBalanza;          // gMascaraBalanza: one of the scale-label masks, or empty
    std::string decimalesBalanza;        // gDecimalesBalanza: decimals of the label amount, 0 to 4
};

// The code to search and what came off it. Values that the text does not carry stay empty.
struct CodigoAnalizado {
    std::string codigo;                       // the code to search
    bool esCodigoBarra = false;               // false for a text of three characters or fewer
    std::optional<double> cantidad;           // quantity prefix ("3*X100") or scale label
    std::optional<Amount> importe;            // amount of a scale label read as a total
    std::optional<std::string> nroLote;       // lot prefix ("12A45"; "A45" gives an empty lot)
    // With a lot prefix: the code before the split, tried first as an article's own code, since
    // codes such as "12A45" are codes too.
    std::optional<std::string> codigoSinSepararLote;
};

// A scale label: 13 digits beginning with 2, or a minus sign and 13 digits beginning with 2.
bool EtiquetaBalanza(const std::string& codigo);

// Takes the quantity prefix, the lot prefix and the scale-label fields off a typed code, in this
// order. A label mask or a decimals value outside the known ones leaves the label as typed.
CodigoAnalizado AnalizaCodigoArticulo(const std::string& codigo, bool esCodigoBarra, const OpcionesCodigo& opciones);

} // namespace kvo
