#pragma once

class QWidget;

namespace kvo::comprobantes {

class ComprobantePruebaPage;

// The box "Asiento de stock" of the page "Comprobante de prueba": "Asiento de costo" books the
// cost of the voucher's articles as the cost-of-goods-sold entry of an invoice (number, sale motive
// and date in the box) and lists the entry's lines in a paged grid over MV_ASIENTOS.
QWidget* grupoAsientoCosto(ComprobantePruebaPage& pagina);

} // namespace kvo::comprobantes
