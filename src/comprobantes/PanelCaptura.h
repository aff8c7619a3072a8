#pragma once
#include "comprobantes/CapturaLinea.h"
#include "dbgrid/GridObserver.h"
#include <QGroupBox>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kvo::comprobantes {

// Beside the sample voucher's articles grid: "Lotes y series" (typed, or with "Salida" chosen
// from stock) and "Posiciones" for the current line, the warehouse to take them from, and the
// current line's lists, its positions included.
class PanelCaptura : public QGroupBox, private GridObserver {
    Q_OBJECT
public:
    // `muestra` adds a text to the page's results; `refresca` shows the voucher again.
    PanelCaptura(ComprobantePrueba& comprobante, std::function<void(const std::string&)> muestra,
                 std::function<void()> refresca, QWidget* parent = nullptr);
    ~PanelCaptura() override;

    void lotesYSeries();
    void posiciones();
    // The current line's lists in the label.
    void muestraLinea();

    CapturaLinea& captura() { return captura_; }

private:
    void enterCell() override { muestraLinea(); }
    void cellsChanged(int, int, int, int) override { muestraLinea(); }
    void modelDestroyed(GridModel&) override { grilla_ = nullptr; }
    void hecho(const std::string& texto);

    CapturaLinea captura_;
    GridModel* grilla_;
    std::function<void(const std::string&)> muestra_;
    std::function<void()> refresca_;
    QCheckBox* salida_ = nullptr;
    QLineEdit* deposito_ = nullptr;
    QLabel* linea_ = nullptr;
};

} // namespace kvo::comprobantes
