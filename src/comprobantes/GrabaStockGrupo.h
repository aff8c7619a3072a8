#pragma once

class QGroupBox;

namespace kvo::comprobantes {

class ComprobantePruebaPage;

// The box "Grabar stock" of the page "Comprobante de prueba", opened by ticking it: posts the
// voucher's articles to stock as the type, number and warehouses in the box, at once or as a batch
// run afterwards, and lists in paged grids the voucher's movements and those of the components
// vouchers it discharged (over V_MV_STOCK), and its stock entry's lines (over MV_ASIENTOS).
QGroupBox* grupoGrabaStock(ComprobantePruebaPage& pagina);

} // namespace kvo::comprobantes
