#pragma once
#include "platform/KeyPressOnce.h"
#include <QDialog>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kvo {

class CellEditor;
class FrmMvVentasTotales;
class GridView;

// The totals dialog's window: shows the state of FrmMvVentasTotales and hands it the user's keys,
// focus moves, edits and clicks. The form sees every key first (F2, F5, Esc, Shift+Enter).
class TotalesVentana : public QDialog {
    Q_OBJECT
public:
    explicit TotalesVentana(FrmMvVentasTotales& f, QWidget* parent = nullptr);
    ~TotalesVentana() override;

    // Shows the logic's state again.
    void sync();

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* FrameTot = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;   // the cascading discounts' title, over Frame1
    std::vector<QLineEdit*> TxtFields;
    std::vector<QLabel*> etiquetas;   // beside each field, null where none
    GridView* MSFlexGrid2 = nullptr;
    CellEditor* txtEdit2 = nullptr;
    std::array<QLineEdit*, 5> cajasPago{};
    QCheckBox* ChkImprimeCobranza = nullptr;
    QPushButton* CmdConsulta = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QLabel* lblTotalDescontado = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;   // Esc and the close box cancel through the logic

private:
    int px(int twips) const;
    int indiceCampo(QObject* objeto) const;
    void construyeTotales(QWidget* pagina);
    void construyePagos(QWidget* pagina);
    void ponerFoco();

    FrmMvVentasTotales& f_;
    bool sincronizando_ = false;
    bool focoYaMovido_ = false;   // a field or the editor is being left where the focus already went
    bool saldoRecienPropuesto_ = false;   // the cell just left proposed the balance
    bool saldoAlAceptar_ = false;         // the press on Aceptar left an amount that proposed it
    KeyPressOnce teclas_;
    // What sync last gave each field (background, text colour) and label (bold, colour): setting a
    // palette costs more than the rest of a redraw, so it is set only when these change.
    std::vector<std::optional<std::pair<unsigned, unsigned>>> coloresCampos_;
    std::vector<std::optional<std::pair<bool, unsigned>>> estilosEtiquetas_;
    bool notaTotales2_ = false;           // the advance note's sheet is on its label
};

} // namespace kvo
