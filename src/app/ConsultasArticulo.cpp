/*
 * Keeps the fixed SELECT texts of the article search and prepares the key values bound to their
 * markers. The texts are constants built once, and callers receive references or a span over them,
 * not copies. For a typed or scanned code, secuencia gives the ordered list to try, each text with
 * a single marker for the value from clave.
 */
#include "app/ConsultasArticulo.h"
#include "platform/ClsFunciones.h"
#include <array>

namespace kvo {
namespace {

// These strings must stay defined above the two arrays, which copy them during initialization, in
// order of definition.
const std::string kPorCodigo = "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ?";
const std::string kPorCodigoBarraPrimero = "SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE codigobarra =  ?";
const std::string kPorCodigoBarra = "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ?";
// UDBASE stays the article's own unit, while the computed IDUNIDAD is the box's unit: with
// IDUNIDAD "UN", a UD_TTE of "CJ" gives "CJ" and a null one gives "UN".
const std::string kPorDun =
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = ?";
// Barcode and unit columns go in pairs, UMCB1 with CODIGOBARRA1 up to UMCB4 with CODIGOBARRA4.
const std::string kPorAlternativo1 =
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA1 = ?";
const std::string kPorAlternativo2 =
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA2 = ?";
const std::string kPorAlternativo3 =
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA3 = ?";
const std::string kPorAlternativo4 =
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB4,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA4 = ?";

// The two orders of the sequence: only the first query differs.
const std::array<std::string, 8> kSecuencia{kPorCodigo,       kPorCodigoBarra,  kPorDun,          kPorAlternativo1,
                                            kPorAlternativo2, kPorAlternativo3, kPorAlternativo4, kPorCodigo};
// Here the article code is tried only at the end; kSecuencia tries it both first and last.
const std::array<std::string, 8> kSecuenciaBarraPrimero{
    kPorCodigoBarraPrimero, kPorCodigoBarra,  kPorDun,          kPorAlternativo1,
    kPorAlternativo2,       kPorAlternativo3, kPorAlternativo4, kPorCodigo};

// Yields an article ID, not the article's row; kArticuloDeLista then fetches that row.
const std::string kEnListaDeProveedor = "SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_MA_PRECIOS "
                                        "WHERE IDARTICULOPROVEEDOR = ? and IDLISTA = ? AND TIPOLISTA = 'C'";
const std::string kArticuloDeLista = "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE idarticulo = ?";
const std::string kPorCodigoDeProveedor =
    "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = ? and CuentaProveedor = ?";

} // namespace

Variant ConsultasArticulo::clave(const std::string& codigo)
{
    return Variant(ClsFunciones().FormatoClaveTexto(codigo, 25));
}

Variant ConsultasArticulo::claveLista(const std::string& lista)
{
    return Variant(ClsFunciones().FormatoClaveTexto(lista, 4));
}

std::span<const std::string> ConsultasArticulo::secuencia(bool esCodigoBarra)
{
    // Both arrays need the same length, or this choice would not compile; the span points into
    // them and stays valid while the program runs.
    return esCodigoBarra ? kSecuenciaBarraPrimero : kSecuencia;
}

// Static initializers in other source files must not call these, as the strings may not be built
// yet.
const std::string& ConsultasArticulo::porCodigo() { return kPorCodigo; }
const std::string& ConsultasArticulo::enListaDeProveedor() { return kEnListaDeProveedor; }
const std::string& ConsultasArticulo::articuloDeLista() { return kArticuloDeLista; }
const std::string& ConsultasArticulo::porCodigoDeProveedor() { return kPorCodigoDeProveedor; }

} // namespace kvo
