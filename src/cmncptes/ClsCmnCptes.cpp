#include "cmncptes/ClsCmnCptes.h"
#include "app/ConfigRules.h"
#include "app/Formato.h"
#include "data/Cfg.h"
#include "platform/NumberText.h"
#include <algorithm>

namespace kvo {

int16_t largoDescripcion(const std::string& valor)
{
    const int64_t n = std::clamp<int64_t>(NumberText::leading(valor).toIntSaturated(), INT16_MIN, INT16_MAX);
    return n == 0 ? 100 : static_cast<int16_t>(n);
}

ClsCmnCptes::ClsCmnCptes()
{
    // A stored setting: "10.5" is ten and a half whatever the workstation's settings.
    mAlicuotaIVA = ConfigRules::amount(Cfg("PIVA")).value_or(Amount()).toDouble();
    mAsientosXStock = igualSinMayusculas(Cfg("AsientosXStock"), "SI");
    gLenDesc = largoDescripcion(Cfg("LenDescripcion"));
}

} // namespace kvo
