#pragma once
#include "data/ParCampoValor.h"
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// The first index from `desde` on whose element equals `texto` without regard to case (no
// trimming), or -1. A `desde` below the start looks from the start; one beyond the end finds nothing.
int BuscaEnArreglo(const std::vector<std::string>& arreglo, std::string_view texto, int desde);

// Totals by group that the control totals fill: Campo the group code, Valor its quantity as text.
extern ParesCampoValor gTotalesPorGrupo;

// The first index of `arreglo` (the voucher services' totals by group) whose first text, without
// NUL, character 255 or surrounding blanks, equals the trimmed `texto` without regard to case;
// -1 when none does, an empty array included.
int IndiceEnArregloGlobal(const ParesCampoValor& arreglo, std::string_view texto);
// The same in gTotalesPorGrupo.
int IndiceEnArregloGlobal(std::string_view texto);

} // namespace kvo
