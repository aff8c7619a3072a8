#pragma once
#include "platform/Variant.h"
#include <span>
#include <string>

namespace kvo {

// The statements of the article search by code. Each keeps its values out of its text, as "?"
// markers bound in order, so that every search runs the same few texts.
class ConsultasArticulo {
public:
    // What a code or an article ID is compared as: trimmed and brought to its key width (25).
    static Variant clave(const std::string& codigo);
    // What a purchase list is compared as: trimmed and brought to its key width (4).
    static Variant claveLista(const std::string& lista);

    // The article code or the main barcode first, then the main barcode, the box barcode, the four
    // alternative barcodes and the article code again; each binds the code's key.
    static std::span<const std::string> secuencia(bool esCodigoBarra);
    // Only the article code; binds the code's key.
    static const std::string& porCodigo();
    // The supplier's code in one of its purchase lists; binds the code's key, then the list's.
    static const std::string& enListaDeProveedor();
    // The article a purchase list named; binds the article ID's key.
    static const std::string& articuloDeLista();
    // The article's own supplier code and account; binds the code's key, then the account as
    // given (already trimmed).
    static const std::string& porCodigoDeProveedor();
};

} // namespace kvo
