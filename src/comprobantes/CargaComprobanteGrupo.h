#pragma once

class QWidget;

namespace kvo::comprobantes {

class ComprobantePruebaPage;

// The box "Cargar comprobante" of the page "Comprobante de prueba": the grids laid out for a
// voucher type, a stored voucher (type, number, complement or supplier) loaded into them as a
// voucher of a destination type and letter, its audit row, and the vouchers made from it. The
// answers go to the top of the page's results.
QWidget* grupoCargaComprobante(ComprobantePruebaPage& pagina);

} // namespace kvo::comprobantes
