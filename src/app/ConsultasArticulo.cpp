#include "app/ConsultasArticulo.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"
#include <array>
#include <initializer_list>
#include <string_view>

namespace kvo {
namespace {

const std::string kPorCodigo = "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = '";
const std::string kPorCodigoBarraPrimero = "SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE codigobarra =  '";
const std::string kPorCodigoBarra = "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  '";
const std::string kPorDun =
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = '";
const std::array<std::string, 4> kPorAlternativo{
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA1 = '",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA2 = '",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA3 = '",
    "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB4,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA4 = '",
};
const std::string kEnListaDeProveedor =
    "SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_MA_PRECIOS WHERE IDARTICULOPROVEEDOR = '";
const std::string kArticuloDeLista = "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE idarticulo = '";
const std::string kPorCodigoDeProveedor =
    "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = '";

std::string clave(const std::string& codigo, int ancho)
{
    return sqltext::doubled(ClsFunciones().FormatoClave(Variant(codigo), ancho));
}

// The query's text from its parts, in one allocation.
std::string unido(std::initializer_list<std::string_view> partes)
{
    size_t largo = 0;
    for (std::string_view p : partes)
        largo += p.size();
    std::string s;
    s.reserve(largo);
    for (std::string_view p : partes)
        s += p;
    return s;
}

} // namespace

std::vector<std::string> ConsultasArticulo::secuencia(const std::string& codigo, bool esCodigoBarra)
{
    const std::string k = clave(codigo, 25);
    std::vector<std::string> s;
    s.reserve(8);
    s.push_back(unido({esCodigoBarra ? kPorCodigoBarraPrimero : kPorCodigo, k, "'"}));
    s.push_back(unido({kPorCodigoBarra, k, "'"}));
    s.push_back(unido({kPorDun, k, "'"}));
    for (const std::string& alternativo : kPorAlternativo)
        s.push_back(unido({alternativo, k, "'"}));
    s.push_back(unido({kPorCodigo, k, "'"}));
    return s;
}

std::string ConsultasArticulo::porCodigo(const std::string& codigo)
{
    return unido({kPorCodigo, clave(codigo, 25), "'"});
}

std::string ConsultasArticulo::enListaDeProveedor(const std::string& codigo, const std::string& lista)
{
    return unido({kEnListaDeProveedor, clave(codigo, 25), "' and IDLISTA = '", clave(lista, 4), "' AND TIPOLISTA = 'C'"});
}

std::string ConsultasArticulo::articuloDeLista(const std::string& idArticulo)
{
    return unido({kArticuloDeLista, clave(idArticulo, 25), "'"});
}

std::string ConsultasArticulo::porCodigoDeProveedor(const std::string& codigo, const std::string& cuenta)
{
    return unido({kPorCodigoDeProveedor, clave(codigo, 25), "' and CuentaProveedor = '", sqltext::doubled(cuenta), "'"});
}

} // namespace kvo
