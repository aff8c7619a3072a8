#pragma once
#include <cstdint>
#include <string>

namespace kvo {

// The formulas the Insert window hands to its reports. Values placed between apostrophes have
// their own apostrophes doubled, so that "O'Brien" is read back whole.
struct FormulasEmpresa {
    std::string nombre;       // NombreEmpresa = '...'
    std::string direccion;    // Direccion = 'calle numero piso'
    std::string localidad;    // Localidad = '...'
};
FormulasEmpresa formulasEmpresa(const std::string& nombre, const std::string& calle, const std::string& numero,
                                const std::string& piso, const std::string& localidad);
// The same from the configuration keys NOMBRE, CALLE, NUMERO, PISO and LOCALIDAD, read in that
// order (a missing key reads as one blank).
FormulasEmpresa leeFormulasEmpresa();

// "{V_MV_VOLANDA.IDINSERT} =45"
std::string seleccionInsert(int64_t numero);
// The Insert, the sales between two date terms (both ends included) and in the listed units.
std::string seleccionRentabilidad(int64_t numero, const std::string& fechaDesde, const std::string& fechaHasta,
                                  const std::string& unidades);

} // namespace kvo
