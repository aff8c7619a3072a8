// KvoDbGrid: the "Excel" button's export of the page shown. The workbook writer comes with its
// own module; until then the button does nothing.
#include "dbgrid/KvoDbGrid.h"

namespace kvo {

void KvoDbGrid::ExportarExcel() {}

} // namespace kvo
