#pragma once
#include "comprobantes/DemoPage.h"
#include "comprobantes/StockDemo.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace kvo::comprobantes {

// The page "Stock, lotes y unidades": an article with its warehouse, lot, series, position and
// unit, and buttons for its balances, the lots proposed for a quantity, its components and a
// conversion between two of its units.
class StockPage : public DemoPage {
    Q_OBJECT
public:
    explicit StockPage(QWidget* parent = nullptr);

    // Offers the chosen article's lots, series, positions and units and shows what it is.
    void eligeArticulo();

private:
    QGroupBox* grupoArticulo();
    QGroupBox* grupoPropuesta();
    QGroupBox* grupoComponentes();
    QGroupBox* grupoConversion();

    std::string articulo() const;
    std::string deposito() const;

    StockDemo demo_;
    QComboBox* articulo_ = nullptr;
    QComboBox* deposito_ = nullptr;
    QComboBox* lote_ = nullptr;
    QComboBox* serie_ = nullptr;
    QComboBox* posicion_ = nullptr;
    QComboBox* unidad_ = nullptr;
    QComboBox* de_ = nullptr;
    QComboBox* a_ = nullptr;
    QLabel* descripcion_ = nullptr;
};

QWidget* makeStockPage(QWidget* parent);

} // namespace kvo::comprobantes
