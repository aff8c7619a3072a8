#pragma once
#include <string>

namespace kvo {

// The report engine's settings; for now the folder where the report definitions live.
class ClsReportes {
public:
    std::string CarpetaReportes;
};

} // namespace kvo
