/*
 * Starts the capture of lots, series and positions for the grid's current line and shows what that
 * line holds. A button runs captura_, and hecho then passes the resulting text on, refreshes the
 * voucher and redraws the label. The grid's notifications also redraw it, so the label follows the
 * current row without a click. Observing starts at the end of the constructor and stops in the
 * destructor, or earlier if the grid goes first and grilla_ becomes null.
 */
#include "comprobantes/PanelCaptura.h"
#include "comprobantes/ComprobantePrueba.h"
#include "platform/GrillasComprobante.h"
#include "stock/PipeList.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvo::comprobantes {
namespace {

namespace A = GrillaArticulos;

QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace

PanelCaptura::PanelCaptura(ComprobantePrueba& comprobante, std::function<void(const std::string&)> muestra,
                           std::function<void()> refresca, QWidget* parent)
    : QGroupBox(QStringLiteral("Stock de la línea"), parent), captura_(comprobante), grilla_(&comprobante.articulos),
      muestra_(std::move(muestra)), refresca_(std::move(refresca))
{
    setObjectName(QStringLiteral("grpStockLinea"));

    salida_ = new QCheckBox(QStringLiteral("Salida: elegir del stock"));
    salida_->setObjectName(QStringLiteral("chkSalidaStock"));
    salida_->setToolTip(QStringLiteral("Sin marcar, los lotes o series se escriben (entrada de stock)"));
    deposito_ = new QLineEdit;
    deposito_->setObjectName(QStringLiteral("txtDepositoStock"));
    deposito_->setMaximumWidth(60);
    deposito_->setToolTip(QStringLiteral("En blanco: el depósito de la línea, o el depósito por defecto"));
    auto* lotes = new QPushButton(QStringLiteral("&Lotes y series"));
    lotes->setObjectName(QStringLiteral("cmdLotesYSeries"));
    auto* posiciones = new QPushButton(QStringLiteral("Posicio&nes"));
    posiciones->setObjectName(QStringLiteral("cmdPosiciones"));
    linea_ = new QLabel;
    linea_->setObjectName(QStringLiteral("lblStockLinea"));
    linea_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    linea_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The lists take the height the grid beside them gives, and never make the page taller (no
    // word wrap either: a height that follows the width would size the whole page by its hints).
    linea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Depósito"), deposito_);
    // Being built on this makes it the panel's layout, so the widgets created above without a
    // parent become the panel's children and are deleted with it.
    auto* l = new QVBoxLayout(this);
    l->addWidget(salida_);
    l->addLayout(form);
    l->addWidget(lotes);
    l->addWidget(posiciones);
    l->addWidget(linea_, 1);
    setFixedWidth(fontMetrics().horizontalAdvance(QString(28, 'x')));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);

    connect(lotes, &QPushButton::clicked, this, [this] { lotesYSeries(); });
    connect(posiciones, &QPushButton::clicked, this, [this] { this->posiciones(); });
    // Registered once linea_ exists, since a notification writes to it. The direct call that
    // follows fills the label for the row that is already current.
    grilla_->addObserver(this);
    muestraLinea();
}

// Without this the grid would keep calling a destroyed panel. When the grid is destroyed first,
// modelDestroyed has cleared grilla_ and there is nothing to leave.
PanelCaptura::~PanelCaptura()
{
    if (grilla_)
        grilla_->removeObserver(this);
}

void PanelCaptura::lotesYSeries()
{
    hecho(captura_.lotesYSeries(salida_->isChecked(), deposito_->text().trimmed().toStdString()));
}

void PanelCaptura::posiciones()
{
    hecho(captura_.posiciones(deposito_->text().trimmed().toStdString()));
}

// Either callback may be empty. The label is redrawn last, after refresca_ has had its chance to
// change the grid.
void PanelCaptura::hecho(const std::string& texto)
{
    if (muestra_)
        muestra_(texto);
    if (refresca_)
        refresca_();
    muestraLinea();
}

void PanelCaptura::muestraLinea()
{
    if (!grilla_ || !linea_)
        return;
    const int fila = grilla_->Row();
    // Heading rows hold no article line, and the AuxNroSerie column must exist before it is read.
    // With one fixed row, row 0 empties the label and row 1 is described.
    if (fila < grilla_->FixedRows() || grilla_->Cols() <= A::AuxNroSerie) {
        linea_->clear();
        return;
    }
    const auto texto = [](const std::string& s) { return s.empty() ? QStringLiteral("—") : qs(s); };
    const CapturaLinea::Posiciones p = captura_.posicionesDe(fila);
    // The four lists go in through a single arg call, which fills %2 to %5 in one pass; chained
    // calls would take a lot code containing %3 for a marker.
    const QString resumen = QStringLiteral("Línea %1\nLotes: %2\nSeries/cant.: %3\nPosiciones: %4\nLotes pos.: %5")
                               .arg(fila)
                               .arg(texto(pipelist::ParaMostrar(grilla_->TextMatrix(fila, A::AuxNroLote))),
                                    texto(grilla_->TextMatrix(fila, A::AuxNroSerie)), texto(p.posiciones),
                                    texto(p.lotes));
    linea_->setText(resumen);
    linea_->setToolTip(resumen);   // long lists are cut in the panel
}

} // namespace kvo::comprobantes
