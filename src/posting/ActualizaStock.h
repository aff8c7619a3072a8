#pragma once
#include "posting/ActualizaStockParametros.h"
#include "posting/ComunPosting.h"

namespace kvo {

class GridModel;

// Posts the article lines of one voucher into stock: for every used line of the articles grid,
// in one or two passes, one V_MV_STOCK movement per lot or serial item, signed by the voucher's
// direction. Direct mode runs the movements at once, all of them in one transaction; batch mode
// appends them to p.SQLTemp for the caller to run. A failure of any kind leaves nothing of the
// posting (the transaction rolled back, or SQLTemp as it came) and sets p.HayError, after telling
// the user. The grid is read throughout and some of its cells are written back.
void ActualizaStock(const ComunPosting& comun, GridModel& MSFlexGrid2, ParametrosActualizaStock& p);

} // namespace kvo
