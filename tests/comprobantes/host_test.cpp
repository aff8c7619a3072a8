// The voucher services' host: who may run it, its pages, and the numbering page on the demo data.
// The page is also saved as a picture.
#include "HostFixture.h"
#include "app/ControlaAccesoProceso.h"
#include "comprobantes/ComprobantesWindow.h"
#include "comprobantes/NumeracionPage.h"
#include "support/DemoDatabase.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

namespace kvo::test {
namespace {

class Host : public HostDb {
protected:
    // Types into the page's boxes (object name, text), presses the button, and gives what it added.
    static std::string press(comprobantes::NumeracionPage& page, const char* button,
                             std::initializer_list<std::pair<const char*, const char*>> fields = {})
    {
        for (const auto& [name, text] : fields) {
            auto* edit = page.findChild<QLineEdit*>(name);
            EXPECT_NE(edit, nullptr) << name;
            if (edit)
                edit->setText(QString::fromUtf8(text));
        }
        const QString before = page.resultados()->toPlainText();
        auto* b = page.findChild<QPushButton*>(button);
        EXPECT_NE(b, nullptr) << button;
        if (b)
            b->click();
        const QString after = page.resultados()->toPlainText();
        return after.left(after.size() - before.size()).toStdString();
    }
};

TEST_F(Host, TheDemoUsersOfTheInsertProgramMayRunItUnderItsOwnName)
{
    connect("VENTAS1", "Ventas1.2024");
    EXPECT_TRUE(ControlaAccesoProceso());
    EXPECT_EQ(column("SELECT Formulario || '|' || Tarea FROM Control_Acceso WHERE Usuario = 'VENTAS1' AND EGRESO IS NULL"),
              std::vector<std::string>{"COMPROBANTES|COMPROBANTES (DEMOSTRACION)"});
    releaseSharedObjects();
    connect("VENTAS2", "Ventas2.2024");
    ui_.expectMessage("NO TIENE ACCESO A ESTE PROCESO");
    EXPECT_FALSE(ControlaAccesoProceso());
    EXPECT_EQ(ended_.size(), 1u);
}

TEST_F(Host, TheWindowShowsThePagesInTheirOrder)
{
    connect("ADMIN", "Admin.2024");
    comprobantes::ComprobantesWindow window;
    ASSERT_GE(window.tabs()->count(), 1);
    EXPECT_EQ(window.tabs()->tabText(0).toStdString(), "Numeración y medios de pago");
    EXPECT_NE(qobject_cast<comprobantes::NumeracionPage*>(window.tabs()->widget(0)), nullptr);
}

// The numbering page on the demo data, one button at a time: each test opens the page afresh.
class NumberingPage : public Host {
protected:
    void SetUp() override
    {
        Host::SetUp();
        connect("ADMIN", "Admin.2024");
        page_.emplace();
    }
    void TearDown() override
    {
        page_.reset();
        Host::TearDown();
    }
    std::string press(const char* button, std::initializer_list<std::pair<const char*, const char*>> fields = {})
    {
        return Host::press(*page_, button, fields);
    }
    // Direct recording writes the book; otherwise the page shows the statements it would run.
    void direct(bool directo) { page_->findChild<QCheckBox*>("chkGrabSentencia")->setChecked(!directo); }
    void ownCheque(bool propio) { page_->findChild<QCheckBox*>("chkChequePropio")->setChecked(propio); }

    std::optional<comprobantes::NumeracionPage> page_;
};

TEST_F(NumberingPage, ProposesTheNextNumberOfTheBookInUse)
{
    // Invoices: book 1 of letter A is used up, book 2 proposes; the ticket type numbers with them.
    std::string r = press("cmdProponer", {{"txtPropTC", "FC"}, {"txtPropLetra", "A"}});
    EXPECT_NE(r.find("Sucursal: 0001  Número: 00001245  Letra: A"), std::string::npos) << r;
    EXPECT_NE(r.find("Comprobante: 000100001245A  Talonario: 2"), std::string::npos) << r;
    // Trips: the proposal 150 is taken, the highest in use is 152.
    r = press("cmdProponer", {{"txtPropTC", "VJ"}, {"txtPropLetra", "X"}});
    EXPECT_NE(r.find("Número: 00000153"), std::string::npos) << r;
}

TEST_F(NumberingPage, ValidatesANumberAgainstItsBooksDates)
{
    const std::string r =
        press("cmdValidar", {{"txtValTC", "NC"}, {"txtValNumero", "20"}, {"txtValFecha", "15/01/2024"}});
    EXPECT_NE(r.find("No válido"), std::string::npos) << r;
    EXPECT_NE(r.find("se encuenta vencida"), std::string::npos) << r;
}

// A number recorded again is refused with the book's next number, and the book stays; who took it
// is said only when known: this same page recorded it. One another page (another workstation)
// recorded is refused without a name.
TEST_F(NumberingPage, RecordsANumberOnceAndSaysWhoTookItOnlyWhenKnown)
{
    // Direct recording of invoice 1245: the book's row shows the new next number.
    direct(true);
    std::string r = press("cmdGrabar", {{"txtGrabTC", "FC"}, {"txtGrabNumero", "1245"}});
    EXPECT_NE(r.find("Talonario actualizado"), std::string::npos) << r;
    EXPECT_NE(r.find("A_ULTIMO_NRO = 1246"), std::string::npos) << r;
    const std::string yaGrabado = "El número 00001245 ya fue grabado en el talonario 2 por este mismo puesto: el "
                                  "próximo número del talonario es 00001246. Proponga un número nuevo.";
    ui_.expectMessage(yaGrabado);
    r = press("cmdGrabar", {{"txtGrabTC", "FC"}, {"txtGrabNumero", "00001245"}});
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_NE(r.find("El talonario no cambió\n  " + yaGrabado), std::string::npos) << r;
    EXPECT_NE(r.find("A_ULTIMO_NRO = 1246"), std::string::npos) << r;

    comprobantes::NumeracionPage otra;
    otra.findChild<QCheckBox*>("chkGrabSentencia")->setChecked(false);
    r = Host::press(otra, "cmdGrabar", {{"txtGrabTC", "FC"}, {"txtGrabNumero", "1246"}});
    EXPECT_NE(r.find("Talonario actualizado"), std::string::npos) << r;
    const std::string tomado = "El número 00001246 ya fue grabado en el talonario 2: el próximo número del talonario "
                               "es 00001247. Proponga un número nuevo.";
    ui_.expectMessage(tomado);
    r = press("cmdGrabar", {{"txtGrabTC", "FC"}, {"txtGrabNumero", "1246"}});
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_NE(r.find("El talonario no cambió\n  " + tomado), std::string::npos) << r;
}

TEST_F(NumberingPage, ANumberOutsideTheBookOrTooLargeIsNotRecorded)
{
    // Outside the book, past eight digits, and the largest number there is (no next one to record,
    // nor a number wrapped round).
    struct Caso { const char* numero; const char* nuncaVisto; };
    const Caso casos[] = {
        {"60001", "_ULTIMO_NRO = 60002"},
        {"2147483647", "_ULTIMO_NRO = 2147483648"},
        {"9223372036854775807", "_ULTIMO_NRO = -"},
    };
    direct(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const std::string r = press("cmdGrabar", {{"txtGrabTC", "FC"}, {"txtGrabNumero", c.numero}});
        EXPECT_NE(r.find("El talonario no cambió"), std::string::npos) << r;
        EXPECT_EQ(r.find(c.nuncaVisto), std::string::npos) << r;
    }
}

TEST_F(NumberingPage, WhatIsNoWholeNumberIsNotRecordedAndTheValidationSaysWhy)
{
    direct(false);
    for (const char* numero : {"1,5", "1.500", "1e3"}) {
        const std::string r = press("cmdGrabar", {{"txtGrabTC", "FC"}, {"txtGrabNumero", numero}});
        EXPECT_NE(r.find("Nada que grabar: "), std::string::npos) << r;
        EXPECT_NE(r.find(std::string("(") + numero + ") no es un número entero"), std::string::npos) << r;
        EXPECT_EQ(r.find("_ULTIMO_NRO ="), std::string::npos) << r;
    }
}

TEST_F(NumberingPage, RecordingAsStatementsShowsThem)
{
    direct(false);
    const std::string r = press("cmdGrabar", {{"txtGrabTC", "CMV"}, {"txtGrabNumero", "1"}, {"txtGrabLetra", "X"},
                                              {"txtGrabSistema", "Contable"}});
    EXPECT_NE(r.find(" UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2 WHERE CODIGO = 'CMV ' AND TALONARIO=1"), std::string::npos)
        << r;
    EXPECT_NE(r.find("VALUES ('CMV ','0001','00000001','X')"), std::string::npos) << r;
}

TEST_F(NumberingPage, TheLetterAndTheEntryRegister)
{
    std::string r = press("cmdLetra", {{"txtIvaEmpresa", "1"}, {"txtIvaCliente", "4"}});
    EXPECT_NE(r.find(": B"), std::string::npos) << r;
    r = press("cmdAsiento", {{"txtAsiTC", "CMV"}, {"txtAsiMes", "3"}, {"txtAsiPeriodo", "2024"}});
    EXPECT_NE(r.find("Registro de CMV: 'STK'"), std::string::npos) << r;
    EXPECT_NE(r.find("registro 'STK': 42"), std::string::npos) << r;
}

TEST_F(NumberingPage, ACustomersReceiptARefusedOneAndAFixedAsset)
{
    // The demo's receipt book is of letter X.
    std::string r = press("cmdRecibo", {{"txtReciboCliente", "CLI001"}});
    EXPECT_NE(r.find("Recibo de 'CLI001': CB 0001-00000015 X"), std::string::npos) << r;
    ui_.expectMessage("La Cuenta CLI999 no tiene Condición de IVA");
    r = press("cmdRecibo", {{"txtReciboCliente", "CLI999"}});
    EXPECT_NE(r.find("sin número"), std::string::npos) << r;
    r = press("cmdBienDeUso", {{"txtCuenta", "150101"}});
    EXPECT_NE(r.find("bien de uso; amortización acumulada 150191, del ejercicio 520110"), std::string::npos) << r;
}

TEST_F(NumberingPage, MeansOfPaymentAndBankAccounts)
{
    std::string r = press("cmdClasificar", {{"txtCuenta", "BC7"}});
    EXPECT_NE(r.find("Banco propio (cheque): Sí"), std::string::npos) << r;
    EXPECT_NE(r.find("Banco: 7"), std::string::npos) << r;
    r = press("cmdListarMedios");
    EXPECT_NE(r.find(" , BC11 , BC7 , CH , EF , RB , RG , RI , TD , TJ , US"), std::string::npos) << r;
    r = press("cmdCuentaDeBanco", {{"txtBanco", "20"}});
    EXPECT_NE(r.find("'110120'"), std::string::npos) << r;
    r = press("cmdBancoDeCuenta", {{"txtBcoCuenta", "110111"}});
    EXPECT_NE(r.find("'11'"), std::string::npos) << r;
}

TEST_F(NumberingPage, ChequesOfOurOwnBooksAndInPortfolio)
{
    ui_.expectMessage("Rangos Habilitados: \r\nSerie: A Desde: 1000 Hasta: 1999\r\nSerie: A Desde: 3000 Hasta: 3999");
    std::string r = press("cmdCheque", {{"txtBanco", "7"}, {"txtSerie", "A"}, {"txtCheque", "2500"}});
    EXPECT_NE(r.find("En una chequera habilitada: No"), std::string::npos) << r;
    // A number of the book's range followed by a letter is no cheque of it.
    r = press("cmdCheque", {{"txtBanco", "7"}, {"txtSerie", "A"}, {"txtCheque", "1500"}});
    EXPECT_NE(r.find("En una chequera habilitada: Sí"), std::string::npos) << r;
    ui_.expectMessage("Rangos Habilitados: ");
    r = press("cmdCheque", {{"txtBanco", "7"}, {"txtSerie", "A"}, {"txtCheque", "1500x"}});
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_NE(r.find("En una chequera habilitada: No"), std::string::npos) << r;
    r = press("cmdCheque", {{"txtBanco", "11"}, {"txtSerie", "B"}, {"txtCheque", "15"}});
    EXPECT_NE(r.find("Cuenta diferida del banco: '210111'  Ya firmado: Sí"), std::string::npos) << r;
    ownCheque(false);
    r = press("cmdCheque", {{"txtBanco", "20"}, {"txtSerie", "C"}, {"txtCheque", "4471"}});
    EXPECT_NE(r.find("En cartera: Sí  Importe: 1830.75"), std::string::npos) << r;
}

// The last number of a book recorded, the book's next number stands past its end: a number there is
// refused as outside the book, and no one is said to hold it.
TEST_F(Host, ANumberPastAUsedUpBookIsNotSaidToBeHeldByAnother)
{
    connect("ADMIN", "Admin.2024");
    comprobantes::NumeracionPage page;
    page.findChild<QCheckBox*>("chkGrabSentencia")->setChecked(false);
    std::string r = press(page, "cmdGrabar", {{"txtGrabTC", "ND"}, {"txtGrabNumero", "100"}});
    EXPECT_NE(r.find("Talonario actualizado"), std::string::npos) << r;
    EXPECT_NE(r.find("A_ULTIMO_NRO = 101"), std::string::npos) << r;
    r = press(page, "cmdGrabar", {{"txtGrabTC", "ND"}, {"txtGrabNumero", "101"}});
    EXPECT_NE(r.find("El talonario no cambió"), std::string::npos) << r;
    EXPECT_EQ(r.find("ya fue grabado"), std::string::npos) << r;
    EXPECT_NE(r.find("A_ULTIMO_NRO = 101"), std::string::npos) << r;
    EXPECT_TRUE(ui_.allAnswered());
}

TEST_F(Host, Picture)
{
    connect("ADMIN", "Admin.2024");
    comprobantes::ComprobantesWindow window;
    auto* page = qobject_cast<comprobantes::NumeracionPage*>(window.tabs()->widget(0));
    ASSERT_NE(page, nullptr);
    press(*page, "cmdProponer", {{"txtPropTC", "FC"}});
    press(*page, "cmdValidar", {{"txtValTC", "NC"}, {"txtValNumero", "20"}, {"txtValFecha", "15/01/2024"}});
    picture(window, *page, "scrNumeracion", "comprobantes_numeracion.png");
}

} // namespace
} // namespace kvo::test
