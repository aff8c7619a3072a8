#pragma once
#include <string>
#include <vector>

namespace kvo {

// The statements of the article search by code, with the values quoted (apostrophes doubled).
// `codigo`, `idArticulo` and `lista` are brought to their key width here.
class ConsultasArticulo {
public:
    // The article code or the main barcode first, then the main barcode, the box barcode, the four
    // alternative barcodes and the article code again.
    static std::vector<std::string> secuencia(const std::string& codigo, bool esCodigoBarra);
    // Only the article code.
    static std::string porCodigo(const std::string& codigo);
    // The supplier's code in one of its purchase lists.
    static std::string enListaDeProveedor(const std::string& codigo, const std::string& lista);
    // The article a purchase list named.
    static std::string articuloDeLista(const std::string& idArticulo);
    // The article's own supplier code and account (`cuenta` as given, already trimmed).
    static std::string porCodigoDeProveedor(const std::string& codigo, const std::string& cuenta);
};

} // namespace kvo
