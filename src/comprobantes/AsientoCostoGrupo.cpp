/*
 * Builds the box that books an invoice's cost entry and wires its button. A click checks the date,
 * books the entry from the page's articles, shows the message and fills the grid with the
 * invoice's entry lines.
 */
#include "comprobantes/AsientoCostoGrupo.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/AsientoCosto.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "data/SqlText.h"
#include "dbgrid/KvoDbGrid.h"
#include "platform/DateTime.h"
#include "platform/UiService.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kvo::comprobantes {

QGroupBox* grupoAsientoCosto(ComprobantePruebaPage& p)
{
    auto* grupo = new QGroupBox(QStringLiteral("Asiento de stock"));
    grupo->setObjectName(QStringLiteral("grpAsientoStock"));
    auto* fila = new QHBoxLayout;
    QLineEdit* numero = campoEnFila(fila, QStringLiteral("Fac&tura 0001-"), QStringLiteral("txtFacturaCosto"),
                                    QStringLiteral("00009001"), 9);
    QLineEdit* motivo = campoEnFila(fila, QStringLiteral("Moti&vo de venta"), QStringLiteral("txtMotivoVenta"),
                                    QStringLiteral("1"), 4);
    QLineEdit* fecha = campoEnFila(fila, QStringLiteral("Fec&ha"), QStringLiteral("txtFechaAsiento"),
                                   QString::fromStdString(DateTime::now().toDayFirst()), 11);
    QPushButton* boton = botonFinDeFila(fila, QStringLiteral("Asiento de &costo"), QStringLiteral("cmdAsientoCosto"));

    KvoDbGrid* lineas = listaPlegable(grupo, QStringLiteral("wdgAsientoStock"), fila, QStringLiteral("grdAsientoStock"));

    // The page is captured by reference, so it must outlive the box. With grupo as context object,
    // Qt drops the connection when the box is destroyed.
    QObject::connect(boton, &QPushButton::clicked, grupo, [&p, numero, motivo, fecha, lineas] {
        const std::string tecleada = sqltext::trim(texto(fecha));
        const std::optional<DateTime> leida = DateTime::parseTyped(tecleada);
        // The date is checked before anything is booked, and the parsed value, not the typed text,
        // goes on in day-first form.
        if (!leida) {
            ui().msgBox("La fecha del asiento debe ser una fecha (dd/mm/aaaa): " + tecleada, mb::Exclamation,
                        "Aviso al Operador");
            return;
        }
        const std::string dia = leida->toDayFirst();
        // A new object for each click keeps its members from carrying over from one entry to the
        // next.
        ClsCmnCptes cmn;
        // The branch is the fixed "0001" shown in the caption; the letter comes from the voucher
        // on the page.
        const AsientoCosto a = grabaAsientoDeCosto(cmn, p.comprobante().articulos, "0001", sqltext::trim(texto(numero)),
                                                   p.comprobante().Letra, sqltext::trim(texto(motivo)), dia);
        p.muestra(a.mensaje);
        // The list is refreshed even when the booking failed or had nothing to post, and then
        // shows whatever lines the invoice already has. This works because cpteOrigen is set
        // before any return.
        listaPaginada(*lineas, sentenciaAsientoDeCosto(a.cpteOrigen), "Secuencia");
    });
    return grupo;
}

} // namespace kvo::comprobantes
