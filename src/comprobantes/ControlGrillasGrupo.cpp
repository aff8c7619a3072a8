/*
 * Builds a collapsible box whose grids are second views on the voucher models the page owns, so an
 * edit made here changes the page's voucher. Buttons hand those models to ClsCmnCptes and write
 * its answers at the top of the page's results. A Vigia per model turns grid events into two
 * callbacks, one refreshing the status bar and one reporting a repeated code. Estado, a child of
 * the box, holds what the callbacks share and is deleted with it.
 */
#include "comprobantes/ControlGrillasGrupo.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/GridObserver.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include "platform/Pestanas.h"
#include "totals/StatusPanels.h"
#include "vouchers/GrillasLayout.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace kvo::comprobantes {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Hears one entry grid: its current row and the code typed in column 0.
class Vigia : public GridObserver {
public:
    // Subscribes at once, so the model may call back from here on. Both callbacks must be
    // non-empty, because they are called unchecked.
    Vigia(GridModel& g, std::function<void()> fila, std::function<void(int)> codigo)
        : g_(&g), fila_(std::move(fila)), codigo_(std::move(codigo))
    {
        g_->addObserver(this);
    }
    ~Vigia() override
    {
        // g_ is null when the model went first. That is the case when the page is destroyed: its
        // voucher, a member, dies before its child widgets, and so before this observer.
        if (g_)
            g_->removeObserver(this);
    }
    void rowColChange() override { fila_(); }
    void cellsChanged(int row1, int col1, int row2, int) override
    {
        // Only a change within a single data row that starts at column 0 counts. A change from
        // (3,0) to (3,5) reports row 3; one from (1,0) to (4,0), as a block fill gives, reports
        // nothing, and neither does header row 0.
        if (col1 == 0 && row1 == row2 && row1 >= 1)
            codigo_(row1);
    }
    void modelDestroyed(GridModel&) override { g_ = nullptr; }

private:
    GridModel* g_;
    std::function<void()> fila_;
    std::function<void(int)> codigo_;
};

// What the box keeps while it lives.
struct Estado : QObject {
    Pestanas pestanas{{"Servicios", "Artículos", "Otros conceptos"}};
    StatusPanels barra{{{"", "Listo"}, {"", ""}, {"Stock", ""}, {"", ""}}};
    GridModel totales;
    // Held by pointer because the model keeps the observer's address, which must not move when the
    // vector grows. Declared last, they are destroyed first and unsubscribe while the panels their
    // callbacks write to still exist.
    std::vector<std::unique_ptr<Vigia>> vigias;
};

void agrega(ComprobantePruebaPage& p, const std::string& linea)
{
    QPlainTextEdit* r = p.resultados();
    // Inserting at the start puts the newest line on top without rebuilding the text; the second
    // move brings the cursor back above it.
    r->moveCursor(QTextCursor::Start);
    r->insertPlainText(qs(linea) + "\n\n");
    r->moveCursor(QTextCursor::Start);
}

} // namespace

QWidget* grupoControlGrillas(ComprobantePruebaPage& pagina)
{
    ComprobantePrueba& c = pagina.comprobante();
    auto* grupo = new QGroupBox(QStringLiteral("Controles de las grillas"));
    grupo->setObjectName(QStringLiteral("grpControlGrillas"));
    auto* estado = new Estado;
    estado->setParent(grupo);
    // Only the totals grid is set up here, the leading arguments being null. The callback answers
    // a text with 105 times its length in bytes, so "Total" gives 5 * 105 = 525.
    InicializaGrids(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    [&](const std::string& t) { return static_cast<int>(t.size()) * 105; }, {}, &estado->totales);
    QWidget* contenido = contenidoPlegable(grupo, QStringLiteral("wdgControlGrillas"));
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);

    // The entry grids in a tab control; a tab can be hidden.
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // This order (tareas, articulos, otros) fixes index 0, 1 and 2 for the tab captions, the check
    // boxes and the choices by `grilla` below; change them together.
    GridModel* modelos[] = {&c.tareas, &c.articulos, &c.otros};
    for (int i = 0; i < 3; ++i) {
        auto* vista = new GridView(*modelos[i]);
        vista->setMinimumHeight(150);
        tabs->addTab(vista, qs(estado->pestanas.TabCaption(i)));
    }
    v->addWidget(tabs);

    auto* g = new QGridLayout;
    v->addLayout(g);
    std::vector<QCheckBox*> visibles;
    for (int i = 0; i < 3; ++i) {
        auto* ver = new QCheckBox(QStringLiteral("Ver ") + qs(estado->pestanas.TabCaption(i)));
        ver->setObjectName(QStringLiteral("chkTab%1").arg(i));
        ver->setChecked(true);
        QObject::connect(ver, &QCheckBox::toggled, grupo, [estado, tabs, i](bool on) {
            // Both copies of the visibility must change together: the tab widget shows it, while
            // TotalizadorControl is handed `pestanas`.
            estado->pestanas.setTabVisible(i, on);
            tabs->setTabVisible(i, on);
        });
        g->addWidget(ver, 0, i);
    }

    // Control totals.
    auto* porRubro = new QCheckBox(QStringLiteral("Por rubro"));
    porRubro->setObjectName(QStringLiteral("chkPorRubro"));
    auto* porTipo = new QCheckBox(QStringLiteral("Por tipo"));
    porTipo->setObjectName(QStringLiteral("chkPorTipo"));
    auto* totalizar = new QPushButton(QStringLiteral("Totales de control"));
    totalizar->setObjectName(QStringLiteral("cmdTotalesControl"));
    g->addWidget(porRubro, 1, 0);
    g->addWidget(porTipo, 1, 1);
    g->addWidget(totalizar, 1, 2);
    auto* vistaTotales = new GridView(estado->totales);
    vistaTotales->setObjectName(QStringLiteral("grdTotalesControl"));
    vistaTotales->setMinimumHeight(140);
    v->addWidget(vistaTotales);
    QObject::connect(totalizar, &QPushButton::clicked, grupo, [&c, estado, porRubro, porTipo] {
        ClsCmnCptes().TotalizadorControl(&c.tareas, &c.articulos, &c.otros, estado->totales, estado->pestanas,
                                         porRubro->isChecked(), porTipo->isChecked());
    });

    // Line limit of a type and letter.
    auto* tipo = new QLineEdit(QStringLiteral("FC"));
    tipo->setObjectName(QStringLiteral("txtTipoLineas"));
    tipo->setMaximumWidth(70);
    auto* letra = new QComboBox;
    letra->setObjectName(QStringLiteral("cboLetraLineas"));
    letra->addItems({"A", "B", "C", "X"});
    auto* verificar = new QPushButton(QStringLiteral("Verificar líneas"));
    verificar->setObjectName(QStringLiteral("cmdVerificarLineas"));
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(new QLabel(QStringLiteral("Tipo")));
    fila2->addWidget(tipo);
    fila2->addWidget(new QLabel(QStringLiteral("Letra")));
    fila2->addWidget(letra);
    fila2->addWidget(verificar);
    fila2->addStretch(1);
    v->addLayout(fila2);
    QObject::connect(verificar, &QPushButton::clicked, grupo, [&pagina, &c, tipo, letra] {
        // A limit of 0 is reported as no limit. With limite 20 and usadas 12 the line reads "12 de
        // 20, entran en la hoja."
        int16_t limite = 0, usadas = 0;
        const std::string t = tipo->text().trimmed().toStdString(), l = letra->currentText().toStdString();
        const bool entran = ClsCmnCptes().ValidaCantidadLineasCpte(t, l, &c.tareas, &c.articulos, &c.otros, &limite,
                                                                   &usadas);
        agrega(pagina, limite == 0 ? "Líneas de " + t + " " + l + ": sin límite por hoja."
                                   : "Líneas de " + t + " " + l + ": " + std::to_string(usadas) + " de " +
                                         std::to_string(limite) + (entran ? ", entran en la hoja." : ", no entran en la hoja."));
    });

    // Choosing a voucher.
    auto* modos = new QComboBox;
    modos->setObjectName(QStringLiteral("cboModoBusqueda"));
    modos->addItems({"RM/PENDIENTES", "NP/PENDIENTES", "OT/PENDIENTES", "PR/PENDIENTES", "RM/PENDIENTES_COMPRAS",
                     "FC/ANTICIPOS", "FC", "OC", "FCC", "NCPE", "T3"});
    auto* buscar = new QPushButton(QStringLiteral("Buscar comprobante"));
    buscar->setObjectName(QStringLiteral("cmdBuscarComprobante"));
    // The row's last item is the stretch, so count() - 1 inserts just before it. With six items
    // the list goes in at 5 and pushes the stretch to 6, where the button goes in next; both stay
    // left of the empty space.
    fila2->insertWidget(fila2->count() - 1, modos);
    fila2->insertWidget(fila2->count() - 1, buscar);
    QObject::connect(buscar, &QPushButton::clicked, grupo, [&pagina, modos] {
        // The dialog's answer comes back through these strings. An empty number is taken as
        // nothing chosen; the complement and supplier are added only when they are filled.
        std::string numero, complemento, proveedor;
        const std::string modo = modos->currentText().toStdString();
        ClsCmnCptes().ConsultaComprobante(modo, numero, std::nullopt, &complemento, &proveedor);
        agrega(pagina, numero.empty() ? "Buscar " + modo + ": nada elegido."
                                      : "Buscar " + modo + ": " + numero +
                                            (complemento.empty() ? "" : ", complemento " + complemento) +
                                            (proveedor.empty() ? "" : ", proveedor " + proveedor));
    });

    // The status bar: the current row's detail and stock.
    auto* barra = new QStatusBar;
    barra->setObjectName(QStringLiteral("StatB"));
    barra->setSizeGripEnabled(false);
    std::vector<QLabel*> paneles;
    // Object names count from 1, so index 3 is StatBPanel4, the one panel that is wider and takes
    // the spare width.
    for (size_t i = 0; i < estado->barra.Panels.size(); ++i) {
        auto* e = new QLabel(qs(estado->barra.Panels[i].Text));
        e->setObjectName(QStringLiteral("StatBPanel%1").arg(i + 1));
        e->setMinimumWidth(i == 3 ? 260 : 90);
        barra->addPermanentWidget(e, i == 3 ? 1 : 0);
        paneles.push_back(e);
    }
    v->addWidget(barra);
    // Copies the panel texts to the labels by position, so Panels must keep at least as many
    // entries as it had when the labels were made.
    auto pinta = [estado, paneles] {
        for (size_t i = 0; i < paneles.size(); ++i)
            paneles[i]->setText(qs(estado->barra.Panels[i].Text));
    };
    // Makes the row-change callback for one grid. `m` is captured by reference to the page's
    // model, not to this call's parameter, so it stays valid after the return.
    auto detalle = [estado, pinta](int grilla, GridModel& m) {
        return [estado, pinta, grilla, &m] {
            // On the header or with no current row, the last detail shown stays.
            if (m.Row() < 1)
                return;
            // A failed lookup must not interrupt moving through the grid, so a standard exception
            // is dropped and the bar is painted with whatever the panels hold by then.
            try {
                const ClsCmnCptes cc;
                if (grilla == 0)
                    cc.MuestraDetalleTareas(m, estado->barra);
                else if (grilla == 1)
                    cc.MuestraDetalleArticulos(m, estado->barra);
                else
                    cc.MuestraDetalleOtrosConceptos(m, estado->barra);
            } catch (const std::exception&) {
            }
            pinta();
        };
    };
    // Makes the typed-code callback for one grid. It only reports: the repeated code stays in its
    // cell. A code typed in row 4 that is found in row 2 gives "El código … de la fila 4 ya está
    // en la fila 2."
    auto repetido = [&pagina](int grilla, GridModel& m) {
        return [&pagina, grilla, &m](int fila) {
            const std::string codigo = m.TextMatrix(fila, 0);
            // Clearing a cell also arrives here, and blank codes are not looked up.
            if (QString::fromStdString(codigo).trimmed().isEmpty())
                return;
            int32_t encontrada = -1;
            const ClsCmnCptes cc;
            const bool hay = grilla == 0   ? cc.TareaRepetida(&m, codigo, fila, &encontrada)
                             : grilla == 1 ? cc.ArticuloRepetido(&m, codigo, fila, &encontrada)
                                           : cc.OtrosConceptosRepetidos(&m, codigo, fila, &encontrada);
            if (hay)
                agrega(pagina, "El código " + codigo + " de la fila " + std::to_string(fila) +
                                   " ya está en la fila " + std::to_string(encontrada) + ".");
        };
    };
    // Done last, once the labels and state the callbacks use are in place.
    for (int i = 0; i < 3; ++i)
        estado->vigias.push_back(std::make_unique<Vigia>(*modelos[i], detalle(i, *modelos[i]), repetido(i, *modelos[i])));
    return grupo;
}

} // namespace kvo::comprobantes
