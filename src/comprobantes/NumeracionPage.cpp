/*
 * Lays out six boxes of fields, tick boxes and buttons in two columns and ties each button to one
 * call on demo_. Building a box stores pointers to its inputs in the button's callback; a click
 * then reads the inputs as they stand and returns the answer text to the base page. The callbacks
 * share demo_, so its record of directly recorded numbers lasts as long as the page.
 */
#include "comprobantes/NumeracionPage.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/SqlText.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace kvo::comprobantes {

// The twelve buttons built from here use different Alt letters: P, V, G, L, A, R, C, M, I, U, B
// and H. A new button needs a free one, because with a shared letter Qt finds the shortcut
// ambiguous and moves the focus instead of clicking.
NumeracionPage::NumeracionPage(QWidget* parent)
    : DemoPage(QStringLiteral("pagNumeracion"), parent)
{
    auto* contenido = new QWidget;
    // Built on contenido, the grid makes the boxes added below children of that widget, which is
    // why the grupo methods can create them without a parent.
    auto* grilla = new QGridLayout(contenido);
    grilla->addWidget(grupoPropuesta(), 0, 0);
    grilla->addWidget(grupoValidacion(), 0, 1);
    grilla->addWidget(grupoGrabacion(), 1, 0);
    grilla->addWidget(grupoLetraYAsientos(), 1, 1);
    grilla->addWidget(grupoCuentas(), 2, 0);
    grilla->addWidget(grupoBancosYCheques(), 2, 1);
    grilla->setColumnStretch(0, 1);
    grilla->setColumnStretch(1, 1);
    monta(contenido, QStringLiteral("scrNumeracion"));
}

// The callback captures by copy because tc, suc and the others are local pointers, gone by the
// time of a click; a capture by reference would read dead variables. The other grupo methods
// follow the same pattern.
QGroupBox* NumeracionPage::grupoPropuesta()
{
    auto* g = new QGroupBox(QStringLiteral("Proponer número"));
    auto* grid = new QGridLayout(g);
    QLineEdit* tc = campo(grid, 0, 0, QStringLiteral("Tipo"), QStringLiteral("txtPropTC"), QStringLiteral("FC"));
    QLineEdit* suc = campo(grid, 0, 1, QStringLiteral("Sucursal"), QStringLiteral("txtPropSucursal"));
    QLineEdit* letra = campo(grid, 1, 0, QStringLiteral("Letra"), QStringLiteral("txtPropLetra"), QStringLiteral("A"));
    QLineEdit* unidad = campo(grid, 1, 1, QStringLiteral("Unidad de negocio"), QStringLiteral("txtPropUNegocio"));
    QCheckBox* dup = casilla(grid, 2, 0, QStringLiteral("Controlar duplicados"), QStringLiteral("chkPropDuplicados"), true);
    boton(grid, 3, QStringLiteral("&Proponer"), QStringLiteral("cmdProponer"), [=, this] {
        return demo_.propone(texto(tc), texto(suc), texto(letra), texto(unidad), dup->isChecked());
    });
    return g;
}

QGroupBox* NumeracionPage::grupoValidacion()
{
    auto* g = new QGroupBox(QStringLiteral("Validar número"));
    auto* grid = new QGridLayout(g);
    QLineEdit* tc = campo(grid, 0, 0, QStringLiteral("Tipo"), QStringLiteral("txtValTC"), QStringLiteral("FC"));
    QLineEdit* suc = campo(grid, 0, 1, QStringLiteral("Sucursal"), QStringLiteral("txtValSucursal"), QStringLiteral("0001"));
    QLineEdit* numero = campo(grid, 1, 0, QStringLiteral("Número"), QStringLiteral("txtValNumero"));
    QLineEdit* letra = campo(grid, 1, 1, QStringLiteral("Letra"), QStringLiteral("txtValLetra"), QStringLiteral("A"));
    QLineEdit* fecha = campo(grid, 2, 0, QStringLiteral("Fecha"), QStringLiteral("txtValFecha"));
    // A placeholder is not the field's text: left untouched, the date reaches valida empty, not as
    // dd/mm/aaaa.
    fecha->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    boton(grid, 3, QStringLiteral("&Validar"), QStringLiteral("cmdValidar"), [=, this] {
        return demo_.valida(texto(tc), texto(suc), texto(numero), texto(letra), texto(fecha));
    });
    return g;
}

// With the initial ticks a click asks graba for the statement text; sentencia has to be unticked
// to ask for the direct recording.
QGroupBox* NumeracionPage::grupoGrabacion()
{
    auto* g = new QGroupBox(QStringLiteral("Grabar el número usado"));
    auto* grid = new QGridLayout(g);
    QLineEdit* tc = campo(grid, 0, 0, QStringLiteral("Tipo"), QStringLiteral("txtGrabTC"), QStringLiteral("FC"));
    QLineEdit* sistema = campo(grid, 0, 1, QStringLiteral("Sistema"), QStringLiteral("txtGrabSistema"),
                               QStringLiteral("VENTAS"));
    QLineEdit* suc = campo(grid, 1, 0, QStringLiteral("Sucursal"), QStringLiteral("txtGrabSucursal"), QStringLiteral("0001"));
    QLineEdit* numero = campo(grid, 1, 1, QStringLiteral("Número usado"), QStringLiteral("txtGrabNumero"));
    QLineEdit* letra = campo(grid, 2, 0, QStringLiteral("Letra"), QStringLiteral("txtGrabLetra"), QStringLiteral("A"));
    QCheckBox* sentencia = casilla(grid, 3, 0, QStringLiteral("Sólo la sentencia"), QStringLiteral("chkGrabSentencia"), true);
    QCheckBox* control = casilla(grid, 3, 1, QStringLiteral("Grabar control"), QStringLiteral("chkGrabControl"), false);
    QCheckBox* sinLibro = casilla(grid, 4, 0, QStringLiteral("Sin actualizar el talonario"),
                                  QStringLiteral("chkGrabSinTalonario"), false);
    boton(grid, 5, QStringLiteral("&Grabar"), QStringLiteral("cmdGrabar"), [=, this] {
        // The three flags go in the order generaSentencia, grabaControl, sinActualizarTalonario.
        // All are bool, so the compiler would accept them swapped.
        return demo_.graba(texto(tc), texto(sistema), texto(suc), texto(numero), texto(letra), sentencia->isChecked(),
                           control->isChecked(), sinLibro->isChecked());
    });
    return g;
}

QGroupBox* NumeracionPage::grupoLetraYAsientos()
{
    auto* g = new QGroupBox(QStringLiteral("Letra, asientos y recibos"));
    auto* grid = new QGridLayout(g);
    // The starting value is the CONDIVA setting, trimmed and read once while the page is built; a
    // later change of the setting does not reach a page already open.
    QLineEdit* empresa = campo(grid, 0, 0, QStringLiteral("IVA empresa"), QStringLiteral("txtIvaEmpresa"),
                               QString::fromStdString(sqltext::trim(Cfg("CONDIVA"))));
    QLineEdit* cliente = campo(grid, 0, 1, QStringLiteral("IVA cliente"), QStringLiteral("txtIvaCliente"),
                               QStringLiteral("1"));
    boton(grid, 1, QStringLiteral("&Letra"), QStringLiteral("cmdLetra"),
          [=, this] { return demo_.letra(texto(empresa), texto(cliente)); });
    QLineEdit* tc = campo(grid, 2, 0, QStringLiteral("Tipo"), QStringLiteral("txtAsiTC"), QStringLiteral("CMV"));
    QLineEdit* registro = campo(grid, 2, 1, QStringLiteral("Registro"), QStringLiteral("txtAsiRegistro"));
    registro->setPlaceholderText(QStringLiteral("sin tipo: el del comprobante"));
    QLineEdit* mes = campo(grid, 3, 0, QStringLiteral("Mes"), QStringLiteral("txtAsiMes"), QStringLiteral("3"));
    // Offers gPeriodo when it is positive and 2024 otherwise: with gPeriodo at 2023 the field
    // starts at 2023, with 0 at 2024.
    QLineEdit* periodo = campo(grid, 3, 1, QStringLiteral("Período"), QStringLiteral("txtAsiPeriodo"),
                               QString::number(gPeriodo > 0 ? gPeriodo : 2024));
    boton(grid, 4, QStringLiteral("Próximo &asiento"), QStringLiteral("cmdAsiento"),
          [=, this] { return demo_.proximoAsiento(texto(tc), texto(mes), texto(periodo), texto(registro)); });
    // Kept apart from cliente above: that one holds a tax condition such as 1, this one an account
    // code such as CLI001.
    QLineEdit* clienteRecibo = campo(grid, 5, 0, QStringLiteral("Cliente"), QStringLiteral("txtReciboCliente"),
                                     QStringLiteral("CLI001"));
    boton(grid, 6, QStringLiteral("Número de &recibo"), QStringLiteral("cmdRecibo"),
          [=, this] { return demo_.recibo(texto(clienteRecibo)); });
    return g;
}

// One account field feeds both Clasificar and Bien de uso, so the same code can be put to both;
// the listing between them takes no input and ignores it.
QGroupBox* NumeracionPage::grupoCuentas()
{
    auto* g = new QGroupBox(QStringLiteral("Cuentas de medios de pago"));
    auto* grid = new QGridLayout(g);
    QLineEdit* cuenta = campo(grid, 0, 0, QStringLiteral("Cuenta"), QStringLiteral("txtCuenta"), QStringLiteral("EF"));
    boton(grid, 1, QStringLiteral("&Clasificar"), QStringLiteral("cmdClasificar"),
          [=, this] { return demo_.clasificaCuenta(texto(cuenta)); });
    boton(grid, 2, QStringLiteral("Listar &medios de pago"), QStringLiteral("cmdListarMedios"),
          [this] { return demo_.listaMediosDePago(); });
    boton(grid, 3, QStringLiteral("B&ien de uso"), QStringLiteral("cmdBienDeUso"),
          [=, this] { return demo_.bienDeUso(texto(cuenta)); });
    return g;
}

// banco serves two buttons: Cuenta del banco reads it with diferido, and Verificar cheque with
// serie, numero and propio. Changing it for one question changes it for the other.
QGroupBox* NumeracionPage::grupoBancosYCheques()
{
    auto* g = new QGroupBox(QStringLiteral("Bancos y cheques"));
    auto* grid = new QGridLayout(g);
    QLineEdit* cuenta = campo(grid, 0, 0, QStringLiteral("Cuenta"), QStringLiteral("txtBcoCuenta"),
                              QStringLiteral("110107"));
    boton(grid, 1, QStringLiteral("Banco de la c&uenta"), QStringLiteral("cmdBancoDeCuenta"),
          [=, this] { return demo_.bancoDeCuenta(texto(cuenta)); });
    QLineEdit* banco = campo(grid, 2, 0, QStringLiteral("Banco"), QStringLiteral("txtBanco"), QStringLiteral("7"));
    QCheckBox* diferido = casilla(grid, 2, 1, QStringLiteral("Diferido"), QStringLiteral("chkDiferido"), false);
    boton(grid, 3, QStringLiteral("Cuenta del &banco"), QStringLiteral("cmdCuentaDeBanco"),
          [=, this] { return demo_.cuentaDeBanco(texto(banco), diferido->isChecked()); });
    QLineEdit* serie = campo(grid, 4, 0, QStringLiteral("Serie"), QStringLiteral("txtSerie"), QStringLiteral("A"));
    QLineEdit* numero = campo(grid, 4, 1, QStringLiteral("Número"), QStringLiteral("txtCheque"), QStringLiteral("1001"));
    QCheckBox* propio = casilla(grid, 5, 0, QStringLiteral("Cheque propio"), QStringLiteral("chkChequePropio"), true);
    boton(grid, 6, QStringLiteral("Verificar c&heque"), QStringLiteral("cmdCheque"), [=, this] {
        return demo_.verificaCheque(texto(banco), texto(serie), texto(numero), propio->isChecked());
    });
    return g;
}

// Its signature matches Page::make, so the page list can store its address. The page is created
// with new and belongs to parent; with a null parent the caller has to delete it.
QWidget* makeNumeracionPage(QWidget* parent)
{
    return new NumeracionPage(parent);
}

} // namespace kvo::comprobantes
