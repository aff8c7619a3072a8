/*
 * Builds the box that posts the page's articles to stock and shows the result. A click gathers the
 * fields into a PedidoStock, hands it to grabaStock with the page's own article grid, and uses the
 * key that comes back to fill three paged lists. The page supplies the letter and the articles,
 * shows the message and is refreshed last.
 */
#include "comprobantes/GrabaStockGrupo.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/GrabaStock.h"
#include "data/SqlText.h"
#include "dbgrid/KvoDbGrid.h"
#include "platform/DateTime.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kvo::comprobantes {
QGroupBox* grupoGrabaStock(ComprobantePruebaPage& p)
{
    auto* grupo = new QGroupBox(QStringLiteral("Grabar stock"));
    grupo->setObjectName(QStringLiteral("grpGrabaStock"));
    auto* fila = new QHBoxLayout;
    QLineEdit* tipo = campoEnFila(fila, QStringLiteral("Ti&po"), QStringLiteral("txtTipoStock"),
                                  QStringLiteral("RM"), 4);
    QLineEdit* numero = campoEnFila(fila, QStringLiteral("Nú&mero 0001-"), QStringLiteral("txtNumeroStock"),
                                    QStringLiteral("00000001"), 9);
    QLineEdit* deposito = campoEnFila(fila, QStringLiteral("&Depósito"), QStringLiteral("txtDepositoStock"),
                                      QStringLiteral("1"), 4);
    QLineEdit* destino = campoEnFila(fila, QStringLiteral("Dest&ino"), QStringLiteral("txtDestinoStock"), QString(), 4);
    auto* lote = new QCheckBox(QStringLiteral("En &lote"));
    lote->setObjectName(QStringLiteral("chkLoteStock"));
    lote->setToolTip(QStringLiteral("Reunir las sentencias y grabarlas juntas al final"));
    fila->addWidget(lote);
    QPushButton* boton = botonFinDeFila(fila, QStringLiteral("&Grabar stock"), QStringLiteral("cmdGrabaStock"));

    // The grids are taken by position below, so the order of this list must match the indexes 0, 1
    // and 2.
    const std::vector<KvoDbGrid*> grillas =
        listasPlegables(grupo, QStringLiteral("wdgGrabaStock"), fila,
                        {{QString(), QStringLiteral("grdMovimientosStock")},
                         {QStringLiteral("Insumos descargados (PE)"), QStringLiteral("grdInsumosStock")},
                         {QStringLiteral("Asiento de stock"), QStringLiteral("grdAsientoGrabado")}});
    KvoDbGrid* movimientos = grillas[0];
    KvoDbGrid* insumos = grillas[1];
    KvoDbGrid* asiento = grillas[2];

    // With grupo as the context the connection ends when the box is destroyed; the page is held by
    // reference and must outlive it.
    QObject::connect(boton, &QPushButton::clicked, grupo,
                     [&p, tipo, numero, deposito, destino, lote, movimientos, insumos, asiento] {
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
        // Balances are read only after a successful posting. The three lists are run in either
        // case: after a refusal the key is empty, and after a failed posting they show what is
        // stored under the key that was tried.
        p.muestra(g.grabado ? g.mensaje + "\n" + saldosDelComprobante(pedido.tc, g.comprobante) : g.mensaje);
        listaPaginada(*movimientos, sentenciaMovimientosStock(pedido.tc, g.comprobante), "Secuencia");
        listaPaginada(*insumos, sentenciaInsumosStock(pedido.tc, g.comprobante), "Secuencia");
        listaPaginada(*asiento, sentenciaAsientoStock(pedido.tc, g.comprobante), "Secuencia");
        p.refresca();
    });
    return grupo;
}

} // namespace kvo::comprobantes
