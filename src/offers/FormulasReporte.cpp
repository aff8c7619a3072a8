/*
 * Builds the text handed to reports: the company heading as name = 'value' formulas, from
 * arguments or from configuration, and record selections, where the profitability one extends the
 * one by Insert number.
 */
#include "offers/FormulasReporte.h"
#include "data/Cfg.h"
#include "platform/FormulaSeleccion.h"

namespace kvo {

FormulasEmpresa formulasEmpresa(const std::string& nombre, const std::string& calle, const std::string& numero,
                                const std::string& piso, const std::string& localidad)
{
    return {"NombreEmpresa = '" + textoFormula(nombre) + "'",
            "Direccion = '" + textoFormula(calle + " " + numero + " " + piso) + "'",
            "Localidad = '" + textoFormula(localidad) + "'"};
}

FormulasEmpresa leeFormulasEmpresa()
{
    // Read into locals because C++ leaves the evaluation order of call arguments open, and the
    // keys are to be read in this order.
    const std::string nombre = Cfg("NOMBRE");
    const std::string calle = Cfg("CALLE");
    const std::string numero = Cfg("NUMERO");
    const std::string piso = Cfg("PISO");
    const std::string localidad = Cfg("LOCALIDAD");
    return formulasEmpresa(nombre, calle, numero, piso, localidad);
}

std::string seleccionInsert(int64_t numero)
{
    return "{V_MV_VOLANDA.IDINSERT} =" + std::to_string(numero);
}

std::string seleccionRentabilidad(int64_t numero, const std::string& fechaDesde, const std::string& fechaHasta,
                                  const std::string& unidades)
{
    // The dates go in unquoted and unescaped, so the caller passes terms already in formula
    // syntax.
    return seleccionInsert(numero) + " AND {VT_RANKINGCONSUMO.FECHA}>=" + fechaDesde
           + " AND {VT_RANKINGCONSUMO.FECHA}<=" + fechaHasta + " AND {VT_RANKINGCONSUMO.UNEGOCIO} IN '"
           + textoFormula(unidades) + "'";
}

} // namespace kvo
