// Units of an article, the equivalences between them and the conversions of quantities.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "stock/ModStock.h"
#include "stock/SentenciasStock.h"
#include <stdexcept>

namespace kvo {
namespace {

// The coefficient of an equivalence row. A zero or Null one would turn every conversion into
// nothing or an infinite quantity, so it is an error the user is told about.
double coeficienteDe(ado::Recordset& rs, const std::string& articulo, const std::string& de, const std::string& a)
{
    const Variant v = rs.Fields("Coeficiente").Value();
    const double coeficiente = v.isNull() ? 0.0 : v.toDouble();
    if (coeficiente == 0.0)
        throw std::domain_error("La equivalencia de " + std::string(recorta(de)) + " a " + std::string(recorta(a))
                                + " del artículo " + std::string(recorta(articulo))
                                + " tiene el coeficiente en cero o vacío.");
    return coeficiente;
}

// Case and surrounding blanks don't count, and two empty units match, so convierte then returns
// the quantity without looking up the article's own unit.
bool mismaUnidad(const std::string& a, const std::string& b)
{
    return igualSinMayusculas(recorta(a), recorta(b));
}

// Decides which way the coefficient is applied and what convierte returns when no equivalence is
// found.
enum class Sentido { A, De };

double convierte(Sentido sentido, const std::string& IdArticulo, std::string& UnidadOrigen, double Cantidad,
                 const std::string& UnidadDestino)
{
    // A zero quantity returns before any query, so an empty UnidadOrigen stays empty and a bad
    // coefficient goes unreported.
    if (Cantidad == 0)
        return 0;
    if (mismaUnidad(UnidadDestino, UnidadOrigen))
        return Cantidad;
    std::string operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (IdArticuloTieneEquivalencias(IdArticulo, UnidadDestino, operador, UnidadOrigen, coeficiente, sinUnidad)) {
        // "/" means the row was found from origin to destination, "*" the reverse. With a quantity
        // of 3 and a coefficient of 12 under "/", A gives 36 and De gives 0.25; under "*" the two
        // results swap.
        const bool multiplica = (operador == "/") == (sentido == Sentido::A);
        return multiplica ? Cantidad * coeficiente : Cantidad / coeficiente;
    }
    // An empty origin has just become the article's own unit, which may be the one asked for.
    if (!sinUnidad && mismaUnidad(UnidadDestino, UnidadOrigen))
        return Cantidad;
    // Without an equivalence, A yields 0, which a caller can't tell from a converted zero, while
    // De hands back the quantity unconverted.
    return sentido == Sentido::A ? 0 : Cantidad;
}

} // namespace

std::string ObtieneUnidadArticulo(const std::string& IdArticulo)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(SentenciasStock::unidadArticulo(IdArticulo), rs);
    const std::string unidad(recorta(gFunciones->ValorCampo(rs.Fields("IdUnidad").Value()).toText()));
    gDB->CierraRecordset(rs);
    return unidad;
}

// IdUnidad is read and written: an empty one comes back as the article's own unit. Operador is set
// only when the result is true.
bool IdArticuloTieneEquivalencias(const std::string& IdArticulo, const std::string& IdUnidadEquiv,
                                  std::string& Operador, std::string& IdUnidad, double& Coeficiente, bool& SinUnidad)
{
    Coeficiente = 0;
    SinUnidad = false;
    std::string unidad;
    bool hay = false;
    ado::Recordset rs;
    const auto busca = [&](const std::string& de, const std::string& a, const char* operador) {
        // A return ends only its own step, so each search must check what the earlier steps found.
        // When both directions are stored, the row from IdUnidad to IdUnidadEquiv wins.
        if (hay || SinUnidad)
            return;
        gDB->AbrirRecordset(SentenciasStock::equivalencia(IdArticulo, de, a), rs);
        if (rs.Eof())
            return;
        // Read first because it throws on a zero or Null coefficient, leaving Operador unset and
        // hay false.
        Coeficiente = coeficienteDe(rs, IdArticulo, de, a);
        Operador = operador;
        hay = true;
    };
    runSteps({[&] { unidad = IdUnidad.empty() ? ObtieneUnidadArticulo(IdArticulo) : IdUnidad; },
              [&] {
                  // With no unit on either side, IdUnidad keeps its value and both searches are
                  // skipped.
                  if (recorta(unidad).empty())
                      SinUnidad = true;
                  else
                      IdUnidad = unidad;
              },
              [&] { busca(IdUnidad, IdUnidadEquiv, "/"); },
              [&] { busca(IdUnidadEquiv, IdUnidad, "*"); },
              [&] { gDB->CierraRecordset(rs); }},
             tratamientoErrores("IdArticuloTieneEquivalencias"));
    return hay;
}

double ConvierteCantidadAUnidad(const std::string& IdArticulo, std::string& UnidadOrigen, double Cantidad,
                                const std::string& UnidadDestino)
{
    return convierte(Sentido::A, IdArticulo, UnidadOrigen, Cantidad, UnidadDestino);
}

// Applies the coefficient the opposite way to ConvierteCantidadAUnidad, and may likewise fill an
// empty UnidadOrigen.
double ConvierteCantidadDeUnidad(const std::string& IdArticulo, std::string& UnidadOrigen, double Cantidad,
                                 const std::string& UnidadDestino)
{
    return convierte(Sentido::De, IdArticulo, UnidadOrigen, Cantidad, UnidadDestino);
}

} // namespace kvo
