#include "comprobantes/AsientoCostoGrupo.h"
#include "comprobantes/AsientoCosto.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "data/SqlText.h"
#include "data/Globales.h"
#include "dbgrid/KvoDbGrid.h"
#include "platform/DateTime.h"
#include "platform/UiService.h"
#include "stock/ClsCmnCptes.h"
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

void muestra(ComprobantePruebaPage& p, const std::string& texto)
{
    QPlainTextEdit* r = p.resultados();
    r->moveCursor(QTextCursor::Start);
    r->insertPlainText(QString::fromStdString(texto) + "\n\n");
    r->moveCursor(QTextCursor::Start);
}

} // namespace

QGroupBox* grupoAsientoCosto(ComprobantePruebaPage& p)
{
    auto* grupo = new QGroupBox(QStringLiteral("Asiento de stock"));
    grupo->setObjectName(QStringLiteral("grpAsientoStock"));
    auto* fila = new QHBoxLayout;
    QLineEdit* numero = caja(fila, QStringLiteral("Fac&tura 0001-"), QStringLiteral("txtFacturaCosto"),
                             QStringLiteral("00009001"), 9);
    QLineEdit* motivo = caja(fila, QStringLiteral("Moti&vo de venta"), QStringLiteral("txtMotivoVenta"),
                             QStringLiteral("1"), 4);
    QLineEdit* fecha = caja(fila, QStringLiteral("Fec&ha"), QStringLiteral("txtFechaAsiento"),
                            QString::fromStdString(DateTime::now().toDayFirst()), 11);
    auto* boton = new QPushButton(QStringLiteral("Asiento de &costo"));
    boton->setObjectName(QStringLiteral("cmdAsientoCosto"));
    fila->addWidget(boton);
    fila->addStretch(1);

    auto* lineas = new KvoDbGrid;
    lineas->setObjectName(QStringLiteral("grdAsientoStock"));
    lineas->setMinimumHeight(200);
    QWidget* contenido = contenidoPlegable(grupo, QStringLiteral("wdgAsientoStock"));
    auto* l = new QVBoxLayout(contenido);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(fila);
    l->addWidget(lineas, 1);

    auto lista = [lineas](const std::string& cpte) {
        lineas->setConString(gDB->gCnn.ConnectionString());
        lineas->setPrimaryKey("Secuencia");
        lineas->setSQL(sentenciaAsientoDeCosto(cpte));
        lineas->setPageSize(20);
        lineas->LoadKvoDBGrid();
        lineas->CargarPaginas();
    };
    QObject::connect(boton, &QPushButton::clicked, grupo, [&p, numero, motivo, fecha, lista] {
        const std::string dia = sqltext::trim(texto(fecha));
        if (!DateTime::parseDayFirst(dia)) {
            ui().msgBox("La fecha del asiento debe ser una fecha (dd/mm/aaaa): " + dia, mb::Exclamation,
                        "Aviso al Operador");
            return;
        }
        ClsCmnCptes cmn;
        const AsientoCosto a = grabaAsientoDeCosto(cmn, p.comprobante().articulos, "0001", sqltext::trim(texto(numero)),
                                                   p.comprobante().Letra, sqltext::trim(texto(motivo)), dia);
        muestra(p, a.mensaje);
        lista(a.cpteOrigen);
    });
    return grupo;
}

} // namespace kvo::comprobantes
