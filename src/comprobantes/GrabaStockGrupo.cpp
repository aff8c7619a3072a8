#include "comprobantes/GrabaStockGrupo.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/GrabaStock.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/KvoDbGrid.h"
#include "platform/DateTime.h"
#include "stock/ClsCmnCptes.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kvo::comprobantes {
namespace {

QLineEdit* caja(QHBoxLayout* l, const QString& rotulo, const QString& nombre, const QString& texto, int letras)
{
    auto* e = new QLineEdit(texto);
    e->setObjectName(nombre);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(letras, 'X')) + 12);
    auto* r = new QLabel(rotulo);
    r->setBuddy(e);
    l->addWidget(r);
    l->addWidget(e);
    return e;
}

} // namespace

QGroupBox* grupoGrabaStock(ComprobantePruebaPage& p)
{
    auto* grupo = new QGroupBox(QStringLiteral("Grabar stock"));
    grupo->setObjectName(QStringLiteral("grpGrabaStock"));
    auto* fila = new QHBoxLayout;
    QLineEdit* tipo = caja(fila, QStringLiteral("Ti&po"), QStringLiteral("txtTipoStock"), QStringLiteral("RM"), 4);
    QLineEdit* numero = caja(fila, QStringLiteral("Nú&mero 0001-"), QStringLiteral("txtNumeroStock"),
                             QStringLiteral("00000001"), 9);
    QLineEdit* deposito = caja(fila, QStringLiteral("&Depósito"), QStringLiteral("txtDepositoStock"),
                               QStringLiteral("1"), 4);
    QLineEdit* destino = caja(fila, QStringLiteral("Dest&ino"), QStringLiteral("txtDestinoStock"), QString(), 4);
    auto* lote = new QCheckBox(QStringLiteral("En &lote"));
    lote->setObjectName(QStringLiteral("chkLoteStock"));
    lote->setToolTip(QStringLiteral("Reunir las sentencias y grabarlas juntas al final"));
    fila->addWidget(lote);
    auto* boton = new QPushButton(QStringLiteral("&Grabar stock"));
    boton->setObjectName(QStringLiteral("cmdGrabaStock"));
    fila->addWidget(boton);
    fila->addStretch(1);

    auto* movimientos = new KvoDbGrid;
    movimientos->setObjectName(QStringLiteral("grdMovimientosStock"));
    movimientos->setMinimumHeight(200);
    // Shown when ticked, so that the page keeps its size otherwise.
    grupo->setCheckable(true);
    grupo->setChecked(false);
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("wdgGrabaStock"));
    contenido->setVisible(false);
    auto* exterior = new QVBoxLayout(grupo);
    exterior->setContentsMargins(4, 0, 4, 0);
    exterior->addWidget(contenido);
    QObject::connect(grupo, &QGroupBox::toggled, contenido, &QWidget::setVisible);
    auto* l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(fila);
    l->addWidget(movimientos, 1);

    QObject::connect(boton, &QPushButton::clicked, grupo, [&p, tipo, numero, deposito, destino, lote, movimientos] {
        PedidoStock pedido;
        pedido.tc = texto(tipo);
        pedido.numero = texto(numero);
        pedido.letra = p.comprobante().Letra;
        pedido.deposito = texto(deposito);
        pedido.destino = texto(destino);
        pedido.fecha = DateTime::now().toDayFirst();
        pedido.lote = lote->isChecked();
        ClsCmnCptes cmn;
        const GrabacionStock g = grabaStock(cmn, p.comprobante().articulos, pedido);
        QPlainTextEdit* r = p.resultados();
        r->moveCursor(QTextCursor::Start);
        r->insertPlainText(QString::fromStdString(g.mensaje) + "\n\n");
        r->moveCursor(QTextCursor::Start);
        movimientos->setConString(gDB->gCnn.ConnectionString());
        movimientos->setPrimaryKey("Secuencia");
        movimientos->setSQL(sentenciaMovimientosStock(pedido.tc, g.comprobante));
        movimientos->setPageSize(20);
        movimientos->LoadKvoDBGrid();
        movimientos->CargarPaginas();
        p.refresca();
    });
    return grupo;
}

} // namespace kvo::comprobantes
