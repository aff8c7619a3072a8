#pragma once

class QGroupBox;

namespace kvo::comprobantes {

class ComprobantePruebaPage;

// The box "Asiento de stock" of the page "Comprobante de prueba", opened by ticking it: "Asiento de
// costo" books the cost of the voucher's articles as the cost-of-goods-sold entry of an invoice
// (number, sale motive and date in the box) and lists the entry's lines in a paged grid over
// MV_ASIENTOS.
QGroupBox* grupoAsientoCosto(ComprobantePruebaPage& pagina);

} // namespace kvo::comprobantes
