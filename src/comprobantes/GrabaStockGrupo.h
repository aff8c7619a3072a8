#pragma once

class QGroupBox;

namespace kvo::comprobantes {

class ComprobantePruebaPage;

// The box "Grabar stock" of the page "Comprobante de prueba", opened by ticking it: posts the
// voucher's articles to stock as the type, number and warehouses in the box, at once or as a batch
// run afterwards, and lists the voucher's movements in a paged grid over V_MV_STOCK.
QGroupBox* grupoGrabaStock(ComprobantePruebaPage& pagina);

} // namespace kvo::comprobantes
