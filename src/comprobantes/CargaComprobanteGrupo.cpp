/*
 * Builds the strip of boxes and buttons through which the page drives CargaDemo. A click reads the
 * boxes into an OrigenCarga, passes what the action needs to CargaDemo, and muestra puts the
 * returned lines at the top of the page's results. The handlers are wrapped by accion, which turns
 * an exception into a result line and refreshes the page afterwards. Values that CargaDemo writes
 * back, such as the letter or the number chosen, go into the boxes, so the next click starts from
 * them. The handlers share one Campos on the heap, which lives as long as the frame.
 */
#include "comprobantes/CargaComprobanteGrupo.h"
#include "comprobantes/CargaDemo.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "platform/Twips.h"
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <exception>

namespace kvo::comprobantes {
namespace {

// The widgets belong to the frame's layout, not to this struct, which just points at them. The
// member order matters, because grupoCargaComprobante fills the struct by position.
struct Campos {
    QLineEdit* tipo;
    QLineEdit* numero;
    QLineEdit* complemento;
    QLineEdit* proveedor;
    QCheckBox* compras;
    QLineEdit* destino;
    QLineEdit* letra;
    QCheckBox* convertir;
    QCheckBox* alta;
    QCheckBox* modificacion;

    // Takes a fresh reading of the boxes at each click, with surrounding blanks trimmed from the
    // texts. The ticks `alta` and `modificacion` are left out because they are no part of the
    // origin: the audit handler reads them itself.
    OrigenCarga origen() const
    {
        auto t = [](const QLineEdit* e) { return e->text().trimmed().toStdString(); };
        OrigenCarga o;
        o.tc = t(tipo);
        o.id = t(numero);
        o.complemento = t(complemento);
        o.proveedor = t(proveedor);
        o.compras = compras->isChecked();
        o.destino = t(destino);
        o.letra = t(letra);
        o.convertirMoneda = convertir->isChecked();
        return o;
    }
};

// Takes two grid columns, the label in `col` and the box in `col + 1`, so the next control of the
// row starts at `col + 2`.
QLineEdit* caja(QGridLayout* g, int fila, int col, const QString& rotulo, const QString& nombre, const QString& texto,
                int letras)
{
    auto* e = new QLineEdit(texto);
    e->setObjectName(nombre);
    // The box is at most as wide as `letras` capital X's in its font, plus 12 pixels for its
    // borders. This limits the width, not the length of what can be typed.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(letras, 'X')) + 12);
    auto* l = new QLabel(rotulo);
    l->setBuddy(e);
    g->addWidget(l, fila, col);
    g->addWidget(e, fila, col + 1);
    return e;
}

QCheckBox* casilla(QGridLayout* g, int fila, int col, const QString& rotulo, const QString& nombre)
{
    auto* c = new QCheckBox(rotulo);
    c->setObjectName(nombre);
    // Spans two columns, so a tick box takes the same two column numbers as a label with its box.
    g->addWidget(c, fila, col, 1, 2);
    return c;
}

// The newest answer comes first. The cursor goes to the start before inserting, so that earlier
// results are pushed down, and again afterwards, so that the view stays on the new text. The extra
// line break leaves a blank line between answers.
void muestra(ComprobantePruebaPage& p, const std::vector<std::string>& lineas)
{
    QString texto;
    for (const std::string& l : lineas)
        texto += QString::fromStdString(l) + '\n';
    QPlainTextEdit* r = p.resultados();
    r->moveCursor(QTextCursor::Start);
    r->insertPlainText(texto + '\n');
    r->moveCursor(QTextCursor::Start);
}

} // namespace

QWidget* grupoCargaComprobante(ComprobantePruebaPage& p)
{
    // Two lines under the page's buttons: what to load, and what to do with it.
    auto* grupo = new QFrame;
    grupo->setObjectName(QStringLiteral("fraCargaComprobante"));
    auto* g = new QGridLayout(grupo);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    // The entries follow the members of Campos one by one. Two neighbours of the same type that
    // were swapped would still compile and read the wrong box.
    auto* c = new Campos{caja(g, 0, 0, QStringLiteral("&Origen"), QStringLiteral("txtTipoOrigen"), "NP", 4),
                         caja(g, 0, 2, QStringLiteral("Nú&mero"), QStringLiteral("txtNumeroOrigen"), "000900000001X", 12),
                         caja(g, 0, 4, QStringLiteral("Com&pl."), QStringLiteral("txtComplemento"), "0", 3),
                         caja(g, 0, 6, QStringLiteral("Pro&veedor"), QStringLiteral("txtProveedorOrigen"), "", 6),
                         casilla(g, 0, 8, QStringLiteral("Co&mpras"), QStringLiteral("chkCompras")),
                         caja(g, 0, 10, QStringLiteral("&Destino"), QStringLiteral("txtDestino"), "FC", 4),
                         caja(g, 0, 12, QStringLiteral("Le&tra"), QStringLiteral("txtLetraDestino"), "", 2),
                         casilla(g, 0, 14, QStringLiteral("Co&nvertir moneda"), QStringLiteral("chkConvertirMoneda")),
                         casilla(g, 0, 16, QStringLiteral("Al&ta"), QStringLiteral("chkAlta")),
                         casilla(g, 0, 18, QStringLiteral("Modificació&n"), QStringLiteral("chkModificacion"))};
    // The controls end at column 19. The empty column 20 takes the spare width and keeps them
    // together at the left, and the row of buttons spans all 21 columns.
    g->setColumnStretch(20, 1);
    auto* botones = new QHBoxLayout;
    g->addLayout(botones, 1, 0, 1, 21);
    // The button handlers hold the bare pointer `c`, so it is freed with the frame, which is also
    // the context of their connections.
    QObject::connect(grupo, &QObject::destroyed, [c] { delete c; });

    const MedidorTexto medidor = [&p](const std::string& texto) {
        const int px = QFontMetrics(p.font()).horizontalAdvance(QString::fromStdString(texto));
        // The cast to int cuts decimals off, so adding 0.5 rounds to the nearest twip: 149.6
        // becomes 150.
        return static_cast<int>(pixelsToTwips(px, p.logicalDpiX()) + 0.5);
    };
    // Makes a click handler of a function that answers lines. `f` is copied into the handler
    // because it is called long after this function has returned; the page is held by reference
    // and must outlive the buttons.
    auto accion = [&p](std::function<std::vector<std::string>()> f) {
        return [&p, f] {
            try {
                muestra(p, f());
            } catch (const std::exception& e) {
                muestra(p, {std::string("Error: ") + e.what()});
            }
            // Runs after a failure too, since an action may have changed the grids before it
            // threw.
            p.refresca();
        };
    };
    auto boton = [&](const QString& texto, const QString& nombre, std::function<void()> f) {
        auto* b = new QPushButton(texto);
        b->setObjectName(nombre);
        QObject::connect(b, &QPushButton::clicked, grupo, f);
        botones->addWidget(b);
    };
    boton(QStringLiteral("Cargar comprobante"), QStringLiteral("cmdCargarComprobante"), accion([&p, c, medidor] {
              OrigenCarga o = c->origen();
              auto lineas = CargaDemo::cargar(p.comprobante(), o, medidor);
              // The loading may settle the destination letter, so the box shows the one it ended
              // with. If the loading throws, the box keeps its text.
              c->letra->setText(QString::fromStdString(o.letra));
              return lineas;
          }));
    boton(QStringLiteral("Disponer grillas"), QStringLiteral("cmdDisponerGrillas"), accion([&p, c, medidor] {
              return CargaDemo::disponer(p.comprobante(), c->destino->text().trimmed().toStdString(), medidor);
          }));
    boton(QStringLiteral("Buscar…"), QStringLiteral("cmdBuscarComprobante"), accion([c] {
              OrigenCarga o = c->origen();
              const std::string numero = CargaDemo::buscar(o);
              // An empty answer covers both a cancelled dialog and a refused choice of orders; the
              // boxes are left as they were.
              if (numero.empty())
                  return std::vector<std::string>{"Ningún comprobante elegido"};
              // The boxes are filled from `o` and not from `numero`, because the complement and
              // the supplier come back through it too.
              c->numero->setText(QString::fromStdString(o.id));
              c->complemento->setText(QString::fromStdString(o.complemento));
              c->proveedor->setText(QString::fromStdString(o.proveedor));
              return std::vector<std::string>{"Elegido " + o.id};
          }));
    boton(QStringLiteral("Registrar acción"), QStringLiteral("cmdRegistrarAccion"), accion([c] {
              return CargaDemo::registrar(c->origen(), c->alta->isChecked(), c->modificacion->isChecked());
          }));
    boton(QStringLiteral("Relacionados"), QStringLiteral("cmdRelacionados"),
          accion([c] { return CargaDemo::relacionados(c->origen()); }));
    botones->addStretch(1);
    return grupo;
}

} // namespace kvo::comprobantes
