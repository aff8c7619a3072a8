#pragma once

namespace kvo {

// Makes the Insert's two reports known to the report service: "RP_Insert", the Insert document,
// and "RP_InsertRentabilidad", the sales of its articles in its validity period and units.
void registraReportesInsert();

} // namespace kvo
