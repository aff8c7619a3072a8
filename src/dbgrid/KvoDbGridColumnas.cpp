// KvoDbGrid: the stored column choice and the "Columnas" button. The column chooser window and
// the TA_CONFIG_FORM row come with it; until then no choice is read, stored or offered.
#include "dbgrid/KvoDbGrid.h"

namespace kvo {

void KvoDbGrid::LeerCampos() {}

void KvoDbGrid::GrabaCampos() {}

void KvoDbGrid::cmdColumnas_Click() {}

} // namespace kvo
