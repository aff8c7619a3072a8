#pragma once

class QWidget;

namespace kvo::comprobantes {

class ComprobantePruebaPage;

// The box "Controles de las grillas" of the page "Comprobante de prueba": the entry grids in a tab
// control, a status bar with the current row's detail and stock, the control totals (by rubro or
// by type), the line limit of a type and letter, a repeated code pointed out as it is typed, and
// "Buscar comprobante" over the voucher selection dialog.
QWidget* grupoControlGrillas(ComprobantePruebaPage& pagina);

} // namespace kvo::comprobantes
