/*
 * Counts the filled rows of the entry grids, compares them with the sheet limit, adds up article
 * units, and looks for repeated codes and fractional numbers. The counts share one test of a used
 * row and start at row 1, leaving row 0 out. The two larger checks run as step lists under the
 * standard error treatment: their steps pass results through the caller's output arguments, so
 * their order matters, and a run that is left early answers false or 0.
 */
#include "vouchers/ChequeosGrilla.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "dbgrid/GridModel.h"
#include "platform/NumberText.h"
#include "vouchers/CargaComprobante.h"
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kvo {
namespace {

bool usada(const GridModel& g, int fila)
{
    return !recorta(g.TextMatrix(fila, 0)).empty();
}

// Throws instead of wrapping round: 32767 passes, 32768 raises the overflow error.
int16_t aEntero16(const Amount& valor)
{
    const int64_t n = valor.toInt();
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        throw std::overflow_error("Desbordamiento");
    return static_cast<int16_t>(n);
}

} // namespace

int32_t filasUsadas(const GridModel* grilla)
{
    int32_t n = 0;
    if (grilla)
        for (int fila = 1; fila < grilla->Rows(); ++fila)
            n += usada(*grilla, fila) ? 1 : 0;
    return n;
}

bool ValidaCantidadLineasCpte(const std::string& tc, const std::string& Letra, const GridModel* MSFlexGrid1,
                              const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3, int16_t& CantLineas,
                              int16_t& CantLineasUsadas, int32_t Agragarle, int16_t LineasAnteriores)
{
    bool entran = false;
    ado::Recordset rs;
    const bool completo = runSteps(
        {[&] {
             // The caller's CantLineas is kept and the table is not queried, so it must already
             // hold the limit.
             if (LineasAnteriores == -1)
                 return;
             gDB->AbrirRecordset(sentencias::lineasPorHoja(tc, Letra), rs);
             CantLineas = rs.Eof() ? int16_t(0)
                                   : aEntero16(gFunciones->TextoAMoneda(gFunciones->ValorCampo(
                                         rs.Fields("CantLineas").Value())));
             gDB->CierraRecordset(rs);
         },
         [&] {
             // With no limit the answer is true at once, and CantLineasUsadas keeps whatever the
             // caller had in it.
             if (CantLineas == 0) {
                 entran = true;
                 return;
             }
             const int32_t usadas = filasUsadas(MSFlexGrid1) + filasUsadas(MSFlexGrid2) + filasUsadas(MSFlexGrid3);
             if (usadas > std::numeric_limits<int16_t>::max())
                 throw std::overflow_error("Desbordamiento");
             CantLineasUsadas = static_cast<int16_t>(usadas);
             // Added in 64 bits so that a large Agragarle cannot overflow. An exact fit is
             // accepted: with a limit of 20 and 18 rows used, 2 more fit and 3 do not.
             entran = int64_t(CantLineasUsadas) + Agragarle <= CantLineas;
         }},
        tratamientoErrores("ValidaCantidadLineasCpte"));
    return completo && entran;
}

int32_t CuentaItems(const GridModel* MSFlexGrid1, const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3,
                    int32_t& CantTareas, int32_t& CantArticulos, int32_t& CantOtrosConceptos, int32_t& TotUnidades)
{
    int32_t total = 0;
    const bool completo = runSteps(
        {[&] { CantTareas = CantArticulos = CantOtrosConceptos = TotUnidades = 0; },
         [&] { CantTareas = filasUsadas(MSFlexGrid1); },
         [&] {
             // Rounded once at the end: rounding the running total row by row loses halves.
             Amount unidades;
             if (MSFlexGrid2)
                 for (int fila = 1; fila < MSFlexGrid2->Rows(); ++fila)
                     if (usada(*MSFlexGrid2, fila)) {
                         ++CantArticulos;
                         unidades = unidades + gFunciones->TextoAMoneda(
                                                   std::string(recorta(MSFlexGrid2->TextMatrix(fila, 7))));
                     }
             // Two rows of 0.5 add to 1 and give 1, where rounding half to even after each row
             // would give 0.
             const int64_t redondeo = unidades.toInt();
             if (redondeo < std::numeric_limits<int32_t>::min() || redondeo > std::numeric_limits<int32_t>::max())
                 throw std::overflow_error("Desbordamiento");
             TotUnidades = static_cast<int32_t>(redondeo);
         },
         [&] { CantOtrosConceptos = filasUsadas(MSFlexGrid3); },
         [&] { total = CantTareas + CantArticulos + CantOtrosConceptos; }},
        tratamientoErrores("CuentaItems&"));
    return completo ? total : 0;
}

bool codigoRepetido(const GridModel* grilla, const std::string& codigo, int32_t FilaIgnorar, int32_t& FilaEncontrada)
{
    if (!grilla)
        return false;
    const std::string buscado = mayusculas(recorta(codigo));
    // Blank rows are compared too, so an empty code matches the first blank row that is not
    // ignored. A FilaIgnorar below 1 ignores nothing.
    for (int fila = 1; fila < grilla->Rows(); ++fila) {
        if (fila == FilaIgnorar)
            continue;
        if (mayusculas(recorta(grilla->TextMatrix(fila, 0))) == buscado) {
            FilaEncontrada = fila;
            return true;
        }
    }
    return false;
}

bool NumeroEsFraccion(const Variant& Numero)
{
    // A number as it is; a text is the host's, as typed.
    const std::string* texto = Numero.textPtr();
    const double d = texto ? typedNumber(*texto) : Numero.toDouble();
    // Comparing with trunc stays in double, so no size overflows an integer. -2.5 is a fraction
    // and 3.0 is not; infinities and NaN answer false.
    return std::isfinite(d) && d != std::trunc(d);
}

} // namespace kvo
