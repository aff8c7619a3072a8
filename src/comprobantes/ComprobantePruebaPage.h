#pragma once
#include "comprobantes/ComprobantePrueba.h"
#include "comprobantes/DemoPage.h"
#include "totals/StatusPanels.h"
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStatusBar;

namespace kvo {
class GridView;
}

namespace kvo::comprobantes {

class PanelCaptura;

// The page "Comprobante de prueba": a voucher's header (letter, buyer's VAT condition, perception
// codes, exemptions), its three entry grids, a row of action buttons (AccionesComprobante.cpp) and
// a results box, over a ComprobantePrueba. Typing an article code takes the article's price, rate,
// exemption and taxes; leaving an edited cell totals its line; "Totalizar" totals the voucher and
// fills the status bar (amount, and the M3, BL and KG totals); "Totales…" runs the totals dialog
// with the header's options of the dialog and lists what came back.
class ComprobantePruebaPage : public DemoPage {
    Q_OBJECT
public:
    explicit ComprobantePruebaPage(QWidget* parent = nullptr);

    ComprobantePrueba& comprobante() { return comprobante_; }

    // The actions.
    void totaliza();
    void ejemplo();
    void vacia();
    void totalesConDialogo();

    // Adds the totals at the top of the results box.
    void muestraTotales(const std::vector<ComprobantePrueba::LineaResumen>& lineas);
    // The header boxes from the voucher's values, and the grids repainted.
    void refresca();

    QStatusBar* barra() const { return barra_; }
    GridView* vista(int grilla) const { return vistas_[static_cast<size_t>(grilla)]; }

private:
    QWidget* encabezado();
    QWidget* grilla(const QString& titulo, GridModel& modelo, const QString& nombre, int filasVisibles);
    QWidget* acciones();
    void leeEncabezado();
    bool leeOpciones();
    void celdaEditada(GridModel& modelo, int fila, int columna, const std::string& anterior);
    void muestraBarra();

    ComprobantePrueba comprobante_;
    StatusPanels paneles_;
    PanelCaptura* captura_ = nullptr;
    QComboBox* letra_ = nullptr;
    QLineEdit* condicion_ = nullptr;
    QLineEdit* percIVA_ = nullptr;
    QLineEdit* percIB_ = nullptr;
    QCheckBox* exServicios_ = nullptr;
    QCheckBox* exArticulos_ = nullptr;
    QCheckBox* exOtros_ = nullptr;
    // The options of "Totales…".
    QCheckBox* compra_ = nullptr;
    QCheckBox* contado_ = nullptr;
    QCheckBox* sinPagos_ = nullptr;
    QCheckBox* manual_ = nullptr;
    QCheckBox* ocultar_ = nullptr;
    QLineEdit* proveedor_ = nullptr;
    QLineEdit* condCompra_ = nullptr;
    QLineEdit* aCobrar_ = nullptr;
    QLineEdit* anticipo_ = nullptr;
    QLineEdit* fecha_ = nullptr;   // the voucher's date
    std::vector<GridView*> vistas_;
    QStatusBar* barra_ = nullptr;
    std::vector<QLabel*> etiquetas_;
};

// The page's factory, as the host's page list calls it.
QWidget* makeComprobantePruebaPage(QWidget* parent);

} // namespace kvo::comprobantes
