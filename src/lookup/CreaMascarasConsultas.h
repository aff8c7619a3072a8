#pragma once
#include "lookup/MascaraConsulta.h"
#include <vector>

namespace kvo {

// The eleven records a new masks file starts with, in their order; conditions blank.
std::vector<MascaraConsulta> mascarasPorDefecto();

// Writes the default records as the masks file named by gConsultas->gRutaMascaraConsultas,
// replacing whatever file was there. std::runtime_error when it cannot be written.
void CreaMascarasConsultas();

} // namespace kvo
