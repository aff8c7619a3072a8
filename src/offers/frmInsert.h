#pragma once
#include "offers/DisposicionInsert.h"
#include "offers/InsertWindow.h"
#include "offers/KvoDbGridArticulos.h"
#include "platform/RefreshPerAct.h"
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolBar;

namespace kvo {

class GridView;
class KvoDbGrid;
class Vorbex;

// The Insert window: the program's main window. It shows the state of its logic (InsertWindow),
// hands it every user action, and shows the state again after each; closing it is the shutdown.
class frmInsert : public QWidget {
    Q_OBJECT
public:
    explicit frmInsert(QWidget* parent = nullptr);
    ~frmInsert() override;

    // The start-up; false when the program must end without the window.
    bool Form_Load();

    InsertWindow& logica() { return *logica_; }
    KvoDbGrid& grilla() { return *KvoDbGrid1; }
    QLineEdit* txtFields(int Index) const { return cajas_.at(static_cast<size_t>(Index)); }
    QComboBox* lista() const { return dpdLista; }
    // Shows the logic's state in the widgets.
    void muestra();
    // How many times the state was shown, which tests count.
    long refrescos() const { return refrescos_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void creaControles();
    void creaEncabezado();
    void creaPie();
    void conecta();
    // The articles grid's and its editor's events to the logic.
    void conectaGrilla();
    // The in-cell editor as the logic left it: over the current cell while a cell is edited.
    void muestraEditor();
    void aplicaDisposicion();
    // The smallest size at which every command shows whole and none covers another: a smaller
    // window scrolls its controls.
    void fijaTamanoMinimo();
    // Every control placed for the controls' area now `ancho` x `alto` pixels.
    void dispone(int ancho, int alto);
    void place(QWidget* w, const DisposicionInsert::Rect& r);
    void place(QWidget* w, int left, int top, int width, int height);
    int px(int twips) const;
    // A control that the layout sizes is kept at least as wide as its text.
    void anchoMinimo(DisposicionInsert::Rect& r, QWidget* w);
    QWidget* control(const std::string& nombre) const;
    int indiceCaja(const QObject* o) const;
    // Runs a handler of the logic, then shows the state; one run inside another leaves that to the outer.
    template <class F> void maneja(F&& f);

    std::unique_ptr<KvoDbGridArticulos> grillaArticulos_;
    std::unique_ptr<InsertWindow> logica_;
    DisposicionInsert disposicion_;

    QScrollArea* desplazable_ = nullptr;   // fills the window
    QWidget* lienzo_ = nullptr;            // the controls' area: the window's size, or its minimum

    Vorbex* Vorbex1 = nullptr;
    QGroupBox* frmEncabezado = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, campo::kCantidad> cajas_{};
    QPushButton* cmdFiltrar = nullptr;
    QCheckBox* ChkFinalizar = nullptr;
    QLabel* lblFinalizada = nullptr;
    QComboBox* dpdLista = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLabel* LblDetalle = nullptr;
    QCheckBox* chkRetorno = nullptr;
    QPushButton* cmdCompletar = nullptr;
    KvoDbGrid* KvoDbGrid1 = nullptr;
    QFrame* FrmPie = nullptr;
    QLabel* lblerror = nullptr;
    QLabel* Label3_9 = nullptr;
    std::map<int, QPushButton*> CmdOpcion;
    QPushButton* CmdDescuento = nullptr;
    QCheckBox* ChkConIVa = nullptr;
    QGroupBox* frmTotales = nullptr;
    GridView* GridTotales = nullptr;

    std::vector<std::string> itemsMostrados_;   // the list's items as last put into it
    // What a refresh last found or put in each header box, while the box still shows it: the state
    // is compared with this instead of the widget. The box's own change of text or palette drops it.
    struct CajaMostrada {
        std::string texto;
        bool textoVigente = false;
        unsigned fondo = 0;   // the state's BackColor
        bool fondoVigente = false;
    };
    std::array<CajaMostrada, campo::kCantidad> mostradas_{};
    int focosAplicados_ = 0;
    bool mostrando_ = false;
    bool pendiente_ = false;
    bool aplicandoEstado_ = false;
    bool cerrada_ = false;
    long refrescos_ = 0;
    RefreshPerAct actos_{[this] { muestra(); }};
    // The grid's leave and enter to the logic (frmInsert.cpp); last, so that it goes first.
    class CeldasOidas;
    std::unique_ptr<CeldasOidas> celdasOidas_;
};

} // namespace kvo
