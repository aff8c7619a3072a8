#include "app/CodigoArticulo.h"
#include "app/Formato.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include <array>
#include <stdexcept>
#include <string_view>

namespace kvo {
namespace {

Amount textoAMoneda(std::string_view texto)
{
    return ClsFunciones().TextoAMoneda(std::string(texto));
}

// A prefix beyond the amount range is no quantity: the text stays as typed, as for zero.
Amount cantidadPrefijo(std::string_view texto)
{
    try {
        return textoAMoneda(texto);
    } catch (const std::overflow_error&) {
        return Amount();
    }
}

// Characters, not bytes: a code may hold accented letters.
size_t largo(std::string_view texto)
{
    size_t n = 0;
    for (char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

bool soloDigitos(std::string_view texto)
{
    return ClsFunciones().SoloDigitos(texto);
}

bool esNumero(std::string_view texto)
{
    return soloDigitos(recorta(texto));
}

enum class Cant { Signo, SinCambio, ImporteConSigno };

struct Mascara {
    std::string_view texto;
    int codigoDesde, codigoHasta;   // positions in a 13-character label, 1-based
    Cant cantidad;
    bool importe;                   // the amount goes to Importe
};

// The amount of every mask lies at positions 8 to 12; position 13 is the check digit.
constexpr std::array<Mascara, 12> kMascaras{{
    {"CCCC0TTTTTT", 2, 5, Cant::Signo, false},
    {"CCCCCTTTTTT", 2, 6, Cant::Signo, false},
    {"CCCCC0PPPPP", 2, 6, Cant::SinCambio, false},
    {"CCCCC0QQQQQ", 2, 6, Cant::SinCambio, false},
    {"CCCCCCPPPPP", 2, 7, Cant::ImporteConSigno, false},
    {"CCCCCTTTTT", 3, 7, Cant::Signo, true},
    {"CCCCTTTTT", 4, 7, Cant::Signo, true},
    {"CCCCCCQQQQQ", 2, 7, Cant::ImporteConSigno, false},
    {"00CCCCPPPPP", 4, 7, Cant::ImporteConSigno, false},
    {"00CCCCQQQQQ", 4, 7, Cant::ImporteConSigno, false},
    {"0CCCCCPPPPP", 3, 7, Cant::ImporteConSigno, false},
    {"0CCCCCQQQQQ", 3, 7, Cant::ImporteConSigno, false},
}};

// The divisor of the label amount; none for a decimals value other than 0 to 4.
std::optional<int64_t> divisor(std::string_view decimales)
{
    const NumberText n = NumberText::leading(decimales);
    if (n.negative() || !n.fraction().empty() || n.whole().size() > 1)
        return std::nullopt;
    const int d = n.whole().empty() ? 0 : n.whole()[0] - '0';
    if (d > 4)
        return std::nullopt;
    int64_t v = 1;
    for (int i = 0; i < d; ++i)
        v *= 10;
    return v;
}

void leeEtiqueta(CodigoAnalizado& r, const OpcionesCodigo& opciones)
{
    if (opciones.mascaraBalanza.empty() || !EtiquetaBalanza(r.codigo))
        return;
    const Mascara* mascara = nullptr;
    for (const Mascara& m : kMascaras)
        if (igualSinMayusculas(m.texto, opciones.mascaraBalanza))
            mascara = &m;
    const std::optional<int64_t> div = divisor(opciones.decimalesBalanza);
    // An unknown mask, or decimals that give no divisor, leave the label to be searched as typed.
    if (!mascara || !div)
        return;
    const bool negativa = r.codigo.size() == 14;
    const size_t corrimiento = negativa ? 1 : 0;
    const std::string etiqueta = r.codigo;
    const Amount importe = textoAMoneda(std::string_view(etiqueta).substr(7 + corrimiento, 5)) / Amount::fromInt(*div);
    const double signo = negativa ? -1.0 : 1.0;
    r.codigo = etiqueta.substr(static_cast<size_t>(mascara->codigoDesde - 1) + corrimiento,
                               static_cast<size_t>(mascara->codigoHasta - mascara->codigoDesde + 1));
    switch (mascara->cantidad) {
    case Cant::Signo:
        r.cantidad = signo;
        break;
    case Cant::ImporteConSigno:
        r.cantidad = importe.toDouble() * signo;
        break;
    case Cant::SinCambio:
        break;
    }
    if (mascara->importe)
        r.importe = importe;
}

} // namespace

bool EtiquetaBalanza(const std::string& codigo)
{
    if (codigo.size() == 13)
        return codigo[0] == '2' && soloDigitos(codigo);
    if (codigo.size() == 14)
        return codigo[0] == '-' && codigo[1] == '2' && soloDigitos(std::string_view(codigo).substr(1));
    return false;
}

CodigoAnalizado AnalizaCodigoArticulo(const std::string& codigo, bool esCodigoBarra, const OpcionesCodigo& opciones)
{
    CodigoAnalizado r;
    r.codigo = codigo;
    r.esCodigoBarra = esCodigoBarra && largo(codigo) > 3;

    // Quantity prefix: "3*X100". A zero quantity leaves the text as typed.
    const size_t asterisco = r.codigo.find('*');
    if (largo(r.codigo) >= 3 && asterisco != std::string::npos && !opciones.maestroArticulos) {
        const Amount cantidad = cantidadPrefijo(std::string_view(r.codigo).substr(0, asterisco));
        r.cantidad = cantidad.toDouble();
        if (!cantidad.isZero())
            r.codigo = std::string(recorta(std::string_view(r.codigo).substr(asterisco + 1)));
    }

    // Lot prefix: "12A45" is lot 12 of article 45, "A45" article 45 with an empty lot.
    if (opciones.asignaLoteAutomatico && !opciones.maestroArticulos && largo(r.codigo) >= 3) {
        const size_t a = r.codigo.find_first_of("Aa");
        if (a != std::string::npos) {
            const std::string_view antes = std::string_view(r.codigo).substr(0, a);
            const std::string_view despues = std::string_view(r.codigo).substr(a + 1);
            if (esNumero(despues) && (esNumero(antes) || a == 0)) {
                r.codigoSinSepararLote = r.codigo;
                r.nroLote = std::string(recorta(antes));
                r.codigo = std::string(recorta(despues));
            }
        }
    }

    leeEtiqueta(r, opciones);
    return r;
}

} // namespace kvo
