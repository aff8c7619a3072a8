// The payment grid's cell checks of the totals dialog on the demo database, without windows: every
// column's check on sales and purchases, the cheques against the chequebooks and the portfolio,
// the accounts, and the card coupon and quotation dialogs as the scripted user answers them.
#include "DialogoFixture.h"
#include "app/SharedObjects.h"
#include "numbering/MediosDePago.h"
#include "totals/ModMediosDePago.h"
#include "totals/FrmCotiz.h"
#include "totals/FrmDatosTarjeta.h"
#include "totals/GrillaMediosDePago.h"

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

class MediosDePago : public DialogoFixture {
protected:
    void SetUp() override
    {
        DialogoFixture::SetUp();
        carga(false);
    }

    // A sale (or purchase) of 1000 at 21 % with its grid laid out and no row proposed.
    void carga(bool compra)
    {
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000");
        f_->vars.pEsProveedores = compra;
        f_->Form_Load();
        f_->MSFlexGrid2.setCurrentCell(1, G::Cpte);
    }

    GridModel& g() { return f_->MSFlexGrid2; }
    std::string celda(int col, int fila = 1) { return g().TextMatrix(fila, col); }
    void fila(int r, std::initializer_list<std::pair<int, std::string>> celdas)
    {
        if (g().Rows() <= r)
            g().setRows(r + 1);
        for (const auto& [c, t] : celdas)
            g().setTextMatrix(r, c, t);
    }

    // Types `texto` into the cell (current row, `col`) and runs its check. The message shown, ""
    // when the value was taken; `mensajes` is how many boxes it is expected to show.
    std::string valida(int col, const std::string& texto, int mensajes = -1)
    {
        g().setCol(col);
        f_->TextPropiedades(f_->txtEdit2, col);
        f_->txtEdit2.Text = texto;
        const size_t antes = user_->shown().size();
        f_->CampoValida(f_->txtEdit2);
        std::vector<ScriptedUi::Shown> cajas;
        for (size_t i = antes; i < user_->shown().size(); ++i)
            if (user_->shown()[i].kind == "message")
                cajas.push_back(user_->shown()[i]);
        if (mensajes >= 0)
            EXPECT_EQ(cajas.size(), static_cast<size_t>(mensajes));
        if (cajas.empty())
            return {};
        EXPECT_EQ(cajas.back().title, "Aviso al operador!!");
        EXPECT_TRUE(f_->mCampoInvalido);
        return cajas.back().text;
    }
    // The same with the refusal announced: `esperado` is the exact message, "" for none.
    void espera(int col, const std::string& texto, const std::string& esperado)
    {
        SCOPED_TRACE("column " + std::to_string(col) + " \"" + texto + "\"");
        if (!esperado.empty())
            user_->expectMessage("");
        EXPECT_EQ(valida(col, texto, esperado.empty() ? 0 : 1), esperado);
        EXPECT_EQ(f_->mCampoInvalido, !esperado.empty());
    }

};

TEST_F(MediosDePago, TheAmountIsRequiredNumericAndASaleTakesOneMinusSignFirstOrLast)
{
    const char* const kNoNumerico = "Campo Importe: Se requiere un valor numerico";
    struct Caso { bool compra; const char* texto; const char* mensaje; const char* celda; };
    const Caso casos[] = {
        {false, "", "Debe informar el Importe", ""},
        {false, "150.5", "", "150.50"},
        {false, "5-", "", "-5.00"},
        {false, "-5", "", "-5.00"},
        {false, "1-2", kNoNumerico, ""},
        {false, "--5", kNoNumerico, ""},
        {false, "5-5-", kNoNumerico, ""},
        {false, "-", kNoNumerico, ""},
        {false, "abc", kNoNumerico, ""},
        {false, "+5", kNoNumerico, ""},
        {false, "+5-", kNoNumerico, ""},
        // Beyond the money type's range: refused on the cell, not the error dialog.
        {false, "99999999999999999999", kNoNumerico, ""},
        {false, "99999999999999999999-", kNoNumerico, ""},
        {true, "99999999999999999999", kNoNumerico, ""},
        {true, "", "Debe informar el Importe", ""},
        {true, "-5", "", "-5.00"},
        {true, "5-", kNoNumerico, ""},
        {true, "12.25", "", "12.25"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.compra ? "purchase " : "sale ") + c.texto);
        carga(c.compra);
        fila(1, {{G::Cpte, "EF"}});
        espera(G::Importe, c.texto, c.mensaje);
        EXPECT_EQ(celda(G::Importe), regional(c.celda));
        // The typed text goes back into the cell as it is meant, written as money.
        if (!*c.mensaje)
            EXPECT_EQ(f_->txtEdit2.Text, regional(c.celda));
    }
    // An amount beyond range that the mouse left in another row's cell stops nothing but the
    // acceptance, which refuses it on its row.
    carga(false);
    fila(1, {{G::Cpte, "EF"}});
    fila(2, {{G::Cpte, "EF"}, {G::Importe, "99999999999999999999"}});
    g().setCurrentCell(1, G::Cpte);
    espera(G::Importe, "10", "");
    f_->Tab = 1;
    user_->expectMessage(kNoNumerico);
    f_->CmdAceptar_Click();
    EXPECT_FALSE(f_->vars.pAcepto);
    EXPECT_EQ(g().Row(), 2);
    EXPECT_EQ(celda(G::Importe, 2), "99999999999999999999");
    // A negative amount is painted.
    EXPECT_EQ(g().CellBackColor(1, G::Importe), 0xFFFFFFu);
    carga(false);
    fila(1, {{G::Cpte, "EF"}});
    espera(G::Importe, "20-", "");
    EXPECT_EQ(g().CellBackColor(1, G::Importe), 255u);
    // Taken and accepted, each amount is written back as the program writes money: without grouping.
    LocaleScope argentina(argentineLocale());
    carga(true);
    fila(1, {{G::Cpte, "EF"}});
    espera(G::Importe, "1.210,00", "");
    EXPECT_EQ(celda(G::Importe), "1210,00");
    f_->Tab = 1;
    f_->CmdAceptar_Click();
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_EQ(celda(G::Importe), "1210,00");
}

// Clearing hours typed with a decimal comma are read as such: 48,5 hours is no clearing period.
TEST_F(MediosDePago, ClearingHoursReadTheDecimalComma)
{
    LocaleScope argentina(argentineLocale());
    for (const auto& [texto, mensaje] : {std::pair{"48,5", "Campo Clearing: Valor incorrecto"}, {"48,0", ""},
                                         {"72", ""}, {"4.8", "Campo Clearing: Valor incorrecto"}}) {
        carga(false);
        fila(1, {{G::Cpte, "CH"}});
        espera(G::Clearing, texto, mensaje);
    }
}

TEST_F(MediosDePago, ClearingSeriesNumberBankAndDueDateCells)
{
    struct Caso { const char* cuenta; int col; const char* texto; const char* mensaje; };
    const Caso casos[] = {
        {"CH", G::Clearing, "48", ""},
        {"CH", G::Clearing, "168", ""},
        {"CH", G::Clearing, "50", "Campo Clearing: Valor incorrecto"},
        {"CH", G::Clearing, "abc", "Campo Clearing: Se requiere un valor numerico"},
        {"CH", G::Serie, "", ""},
        {"CH", G::Serie, "X'1", ""},
        {"CH", G::Numero, "12A", "Numero Comprobante: Se requiere un valor numerico"},
        {"CH", G::Numero, "", "Numero Comprobante: Se requiere un valor"},
        {"EF", G::Numero, "", ""},
        {"CH", G::Numero, "77", ""},
        {"CH", G::CodBco, "99", "Codigo de Banco Inexistente!!1"},
        {"CH", G::CodBco, "", "Codigo de Banco: Se requiere un valor"},
        {"EF", G::CodBco, "", ""},
        {"CH", G::Vencimiento, "31/02/2024", "Campo Vencimiento: Se requiere una Fecha"},
        {"CH", G::Vencimiento, "", "Campo Vencimiento: Se requiere una Fecha"},
        {"EF", G::Vencimiento, "", ""},
        {"CH", G::Vencimiento, "01/01/1990", ""},   // no voucher date: any date
        {"CH", G::Vencimiento, "2027-01-01", "Campo Vencimiento: Se requiere una Fecha"},   // typed day first
    };
    for (const Caso& c : casos) {
        carga(false);
        fila(1, {{G::Cpte, c.cuenta}});
        espera(c.col, c.texto, c.mensaje);
    }

    // The bank's name, or nothing for a bank that does not exist.
    carga(false);
    fila(1, {{G::Cpte, "CH"}});
    espera(G::CodBco, "20", "");
    EXPECT_EQ(celda(G::Banco), "Banco del Litoral");
    espera(G::CodBco, "99", "Codigo de Banco Inexistente!!1");
    EXPECT_EQ(celda(G::Banco), "");

    // An empty clearing in a row with a bank is 48, in the cell and in the editor's text.
    fila(1, {{G::CodBco, "20"}});
    espera(G::Clearing, "", "");
    EXPECT_EQ(celda(G::Clearing), "48");
    EXPECT_EQ(f_->txtEdit2.Text, "48");
    fila(1, {{G::CodBco, ""}, {G::Clearing, ""}});
    espera(G::Clearing, "", "");
    EXPECT_EQ(celda(G::Clearing), "");

    // A due date before the voucher's date, which the message shows as it was given.
    f_->vars.pFechaCpte = "15/03/2024";
    espera(G::Vencimiento, "10/03/2024",
           "Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (15/03/2024)");
    espera(G::Vencimiento, "15/03/2024", "");
    // The voucher's date as the database gives it (ISO) is the same date.
    f_->vars.pFechaCpte = "2024-03-15";
    espera(G::Vencimiento, "10/03/2024",
           "Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (2024-03-15)");

    // A typed date is read as every date box reads it: day first, a two-digit year around this
    // one, and it stays in the cell with the whole year.
    f_->vars.pFechaCpte = "15/12/2026";
    for (const auto& [tecleado, queda] : {std::pair{"1/1/27", "01/01/2027"}, {"1/1/30", "01/01/2030"},
                                          {"\xC2\xA0" "31/12/26 ", "31/12/2026"}}) {
        espera(G::Vencimiento, tecleado, "");
        EXPECT_EQ(f_->txtEdit2.Text, queda);
    }
}

TEST_F(MediosDePago, AnOwnChequeOfAPurchaseIsCheckedAgainstTheChequebooksAndTheOtherRows)
{
    carga(true);
    fila(1, {{G::Cpte, "BC7"}, {G::CodBco, "7"}, {G::Serie, "A"}});
    fila(2, {{G::Cpte, "BC7"}, {G::CodBco, "7"}, {G::Serie, "A"}, {G::Numero, "1200"}});
    g().setCurrentCell(1, G::Cpte);
    espera(G::Numero, "1500", "");
    for (const char* numero : {"1200", "01200"})
        espera(G::Numero, numero, "El Cheque Informado Ya fue Cargado en la Fila 2");
    // A cheque number is a whole number, whatever the workstation's settings read in it.
    for (const char* numero : {"1500,4", "15,4", "1.5", "1200.0", "1.500"})
        espera(G::Numero, numero, "El Numero de Cheque debe ser un numero entero, sin decimales");
    // Outside the chequebooks: the enabled ranges are shown first.
    user_->expectMessage("Rangos Habilitados").expectMessage("");
    EXPECT_EQ(valida(G::Numero, "2500", 2), "El Numero informado no es valido, verifique el control de Chequeras");
    // Already issued on the bank's deferred-cheque account.
    fila(1, {{G::Cpte, "BC11"}, {G::CodBco, "11"}, {G::Serie, "B"}});
    for (const char* numero : {"15", "015", "0015"})
        espera(G::Numero, numero, "El Numero de Cheque ya se encuentra registrado");
    // The bank must have its account.
    fila(1, {{G::Cpte, "BC7"}});
    espera(G::CodBco, "7", "");
    espera(G::CodBco, "20", "El Banco Informado no es correcto!!");

    // A sale checks no chequebook, but one cheque is still in one row.
    carga(false);
    fila(1, {{G::Cpte, "BC7"}, {G::CodBco, "7"}, {G::Serie, "A"}});
    fila(2, {{G::Cpte, "BC7"}, {G::CodBco, "7"}, {G::Serie, "A"}, {G::Numero, "1200"}});
    g().setCurrentCell(1, G::Cpte);
    espera(G::Numero, "2500", "");
    espera(G::Numero, "1200", "El Cheque Informado Ya fue Cargado en la Fila 2");
    espera(G::CodBco, "20", "");
}

TEST_F(MediosDePago, AReceivedChequeComesFromThePortfolioOnceAndAcceptingLeavesTheRows)
{
    carga(true);
    fila(1, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "A"}});
    espera(G::Numero, "15", "El Cheque Informado es Inexistente!!");
    EXPECT_EQ(g().Rows(), 2);

    fila(1, {{G::Serie, "C"}});
    espera(G::Numero, "4471", "");
    ASSERT_EQ(g().Rows(), 3);
    const std::pair<int, const char*> esperado[] = {
        {G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Banco, "Banco del Litoral"}, {G::Serie, "C"}, {G::Numero, "4471"},
        {G::Vencimiento, "02/04/2024"}, {G::Importe, "1830.75"}, {G::Clearing, "48"}, {G::AuxCuentaOrigen, ""}};
    for (const auto& [c, t] : esperado)
        EXPECT_EQ(celda(c), regional(t)) << c;
    EXPECT_EQ(celda(G::Cpte, 2), "");

    // Accepting checks the cheque is still there and fills nothing again.
    f_->Tab = 1;
    f_->CmdAceptar_Click();
    EXPECT_TRUE(f_->vars.pAcepto);
    EXPECT_EQ(g().Rows(), 3);
    EXPECT_EQ(celda(G::Numero), "4471");
    EXPECT_EQ(celda(G::Cpte, 2), "");

    // The same cheque typed again in a later row moves there: the earlier row goes.
    carga(true);
    fila(1, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "C"}});
    espera(G::Numero, "4471", "");
    fila(2, {{G::Cpte, "EF"}, {G::Importe, "10"}});
    fila(3, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "C"}});
    g().setCurrentCell(3, G::Cpte);
    user_->expectMessage("El Cheque Informado Ya fue Cargado en la Fila 1");
    g().setCol(G::Numero);
    f_->txtEdit2.Text = "4471";
    f_->CampoValida(f_->txtEdit2);
    EXPECT_FALSE(f_->mCampoInvalido);
    EXPECT_EQ(celda(G::Cpte, 1), "EF");
    EXPECT_EQ(celda(G::Numero, 2), "4471");
    EXPECT_EQ(g().Row(), 2);
    EXPECT_EQ(g().Rows(), 4);

    // A cheque that two other rows hold leaves them both: one cheque, one row.
    carga(true);
    fila(1, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "C"}, {G::Numero, "4471"}});
    fila(2, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "c"}, {G::Numero, "04471"}});
    fila(3, {{G::Cpte, "CH"}});
    g().setCurrentCell(3, G::Serie);
    user_->expectMessage("El Cheque Informado Ya fue Cargado en la Fila 1");
    f_->AgregaCheque("20", "C-4471");
    ASSERT_EQ(g().Rows(), 3);
    EXPECT_EQ(celda(G::Numero), "4471");
    EXPECT_EQ(celda(G::Importe), regional("1830.75"));
    EXPECT_EQ(celda(G::Cpte, 2), "");
    EXPECT_EQ(g().Row(), 1);   // the cheque's row, where the rows above it went

    // Accepting finds one cheque in two rows, as a bank or series edited since the entry leaves it,
    // on a purchase and on a sale.
    for (bool compra : {true, false}) {
        SCOPED_TRACE(compra ? "purchase" : "sale");
        carga(compra);
        for (int r : {1, 2})
            fila(r, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "C"}, {G::Numero, "4471"},
                     {G::Vencimiento, "02/04/2024"}, {G::Importe, "1830.75"}, {G::Clearing, "48"}});
        f_->Tab = 1;
        user_->expectMessage("El Cheque Informado Ya fue Cargado en la Fila 2");
        f_->CmdAceptar_Click();
        EXPECT_FALSE(f_->vars.pAcepto);
        EXPECT_EQ(g().Row(), 1);
        EXPECT_EQ(g().Col(), G::Numero);
    }

    // The number as a number: "04471" is the portfolio's C-4471.
    carga(true);
    fila(1, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "C"}});
    espera(G::Numero, "04471", "");
    ASSERT_EQ(g().Rows(), 3);
    EXPECT_EQ(celda(G::Numero), "4471");
    EXPECT_EQ(f_->txtEdit2.Text, "4471");   // what goes back into the cell
    EXPECT_EQ(celda(G::Importe), regional("1830.75"));

    // The portfolio's amount is the database's number, however many decimals it has and whatever
    // the workstation's separators: 250.126 never becomes 250126.
    exec("INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Vencimiento, Clearing, Cuenta, "
         "CuentaOrigen, ChPropio) VALUES ('20', 'C-4472', 250.126, NULL, NULL, '110301', NULL, 0)");
    for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
        LocaleScope scope(s);
        SCOPED_TRACE(s.decimalSeparator);
        carga(true);
        fila(1, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "C"}});
        espera(G::Numero, "4472", "");
        EXPECT_EQ(celda(G::Importe), regional("250.13"));
    }

    // A number of any length is looked up as the digits it is: not in the portfolio, refused on
    // its cell, never an overflow.
    carga(true);
    fila(1, {{G::Cpte, "CH"}, {G::CodBco, "20"}, {G::Serie, "C"}});
    for (const char* numero : {"1234567890123456", "12345678901234567890"})
        espera(G::Numero, numero, "El Cheque Informado es Inexistente!!");
}

TEST_F(MediosDePago, TheAccountFillsTheRowOrListsThePossibleAccounts)
{
    espera(G::Cpte, "EF", "");
    EXPECT_EQ(celda(G::Descripcion), "Caja");
    EXPECT_EQ(celda(G::AuxMedioDePago), "EF");
    EXPECT_EQ(celda(G::Moneda), "1");
    EXPECT_EQ(celda(G::Cotizacion), "1");

    espera(G::Cpte, "BC7", "");
    EXPECT_EQ(celda(G::CodBco), "7");
    espera(G::Cpte, "TD", "");
    for (int c = G::SocioNro; c <= G::Observaciones; ++c)
        EXPECT_EQ(celda(c), "1") << c;
    fila(1, {{G::SocioNro, ""}});
    espera(G::Cpte, "TJ", "");
    EXPECT_EQ(celda(G::SocioNro), "");

    std::string detalle, codigos;
    ast::ListaCuentasMedioDePago(detalle, codigos);
    ASSERT_NE(detalle.find("EF: Caja\r\n"), std::string::npos);
    espera(G::Cpte, "", "Debe informar el Medio de Pago\r" + detalle);
    espera(G::Cpte, "ZZ", "Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r" + detalle);

    // Accepting writes nothing.
    carga(false);
    f_->mAceptando = true;
    espera(G::Cpte, "EF", "");
    EXPECT_EQ(celda(G::Descripcion), "");

    exec("UPDATE MA_CUENTAS SET MedioDePago = NULL");
    espera(G::Cpte, "ZZ", "No se ha definido las cuentas a utilizar para medios de Pago");
}

TEST_F(MediosDePago, AForeignCurrencyAccountTakesTheQuotationDialogsAmount)
{
    cotizacionDeHoy("3.5");
    f_->caja(PaymentBox::TxtTot_Debitos).Text = "1210.00";
    fila(1, {{G::Moneda, "7"}, {G::Cotizacion, "9"}});
    // Cancelled: the row is as it was.
    user_->expectModal("FrmCotiz", [](ModalDialog& d) { static_cast<FrmCotiz&>(d).CmdCancelar_Click(); });
    espera(G::Cpte, "US", "");
    EXPECT_EQ(celda(G::Moneda), "7");
    EXPECT_EQ(celda(G::Cotizacion), "9");
    EXPECT_EQ(celda(G::Importe), "");
    EXPECT_EQ(g().Rows(), 2);

    user_->expectModal("FrmCotiz", [](ModalDialog& d) {
        auto& f = static_cast<FrmCotiz&>(d);
        EXPECT_EQ(f.codigoElegido(), "2");
        EXPECT_FALSE(f.CmbMonedaEnabled);
        EXPECT_EQ(f.TxtCotiz.Text, regional("3.5"));
        f.TxtCantidad.Text = "100";
        f.CmdOK_Click();
    });
    espera(G::Cpte, "US", "");
    EXPECT_EQ(celda(G::Moneda), "2");
    EXPECT_EQ(celda(G::Cotizacion), regional("3.5"));
    EXPECT_EQ(celda(G::Importe), regional("350.00"));
    // The rest of the 1210 goes to the default cash row; the user stays on the account cell.
    ASSERT_EQ(g().Rows(), 3);
    EXPECT_EQ(celda(G::Cpte, 2), "EF");
    EXPECT_EQ(celda(G::Importe, 2), regional("860.00"));
    EXPECT_EQ(g().Row(), 1);
    EXPECT_EQ(g().Col(), G::Cpte);
}

// Whether a card account has its coupon asked reads its flag as the engine gives it: a bit, or a
// number where the server keeps the column as one; unset, the coupon is not asked.
TEST_F(MediosDePago, ACardAccountsFlagIsReadAsABitOrANumber)
{
    const struct {
        const char* valor;
        bool pide;
    } casos[] = {{"0", true}, {"1", false}, {"NULL", false}};
    for (const bool numero : {false, true}) {
        if (numero) {
            exec("ALTER TABLE MA_CUENTAS RENAME COLUMN NoPideDatosTarjeta TO NoPideDatosTarjetaBit");
            exec("ALTER TABLE MA_CUENTAS ADD NoPideDatosTarjeta INT NULL");
        }
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(numero ? "number " : "bit ") + c.valor);
            exec(std::string("UPDATE MA_CUENTAS SET NoPideDatosTarjeta = ") + c.valor + " WHERE CodigoOpcional = 'TJ'");
            EXPECT_EQ(CuentaPideDatosTarjeta("TJ"), c.pide);
        }
    }
}

TEST_F(MediosDePago, TheCardCouponIsAskedKeptOnCancelAndNotAskedWhileAccepting)
{
    fila(1, {{G::Cpte, "TJ"}, {G::SocioNro, " ****1111 "}, {G::CuponNro, "77"}, {G::Cuotas, "3"},
             {G::Autorizacion, "A1"}, {G::Observaciones, "PEREZ"}});
    user_->expectModal("FrmDatosTarjeta", [](ModalDialog& d) {
        auto& f = static_cast<FrmDatosTarjeta&>(d);
        EXPECT_EQ(f.lblTarjeta, "110102 - Tarjetas de credito");
        EXPECT_EQ(f.campo("SOCIO").Text, "****1111");
        EXPECT_EQ(f.campo("CUPONNRO").Text, "77");
        f.campo("SOCIO").Text = "4509950000001234";
        f.campo("CUPONNRO").Text = "78";
        f.CmdAceptar_Click();
    });
    espera(G::Importe, "500", "");
    const char* esperado[] = {"************1234", "78", "3", "A1", "PEREZ"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(celda(G::SocioNro + i), esperado[i]);

    // Cancel leaves the coupon as it was.
    user_->expectModal("FrmDatosTarjeta", [](ModalDialog& d) {
        auto& f = static_cast<FrmDatosTarjeta&>(d);
        f.campo("CUPONNRO").Text = "99";
        f.CmdCancelar_Click();
    });
    espera(G::Importe, "500", "");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(celda(G::SocioNro + i), esperado[i]);

    // Accepting the dialog asks nothing.
    f_->mAceptando = true;
    espera(G::Importe, "500", "");

    // An account whose coupon is not asked gets "1" everywhere, without a dialog; one whose code
    // holds an apostrophe is read all the same.
    f_->mAceptando = false;
    exec("UPDATE MA_CUENTAS SET NoPideDatosTarjeta = 1 WHERE CodigoOpcional = 'TJ'");
    espera(G::Importe, "500", "");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(celda(G::SocioNro + i), "1");
    exec("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, NoPideDatosTarjeta, Moneda) "
         "VALUES ('110109', 'T''J', 'Tarjeta D''Alessio', 'TJ', 0, '1')");
    fila(1, {{G::Cpte, "T'J"}});
    user_->expectModal("FrmDatosTarjeta", [](ModalDialog& d) {
        auto& f = static_cast<FrmDatosTarjeta&>(d);
        EXPECT_EQ(f.lblTarjeta, "110109 - Tarjeta D'Alessio");
        f.CmdCancelar_Click();
    });
    espera(G::Importe, "500", "");
}

// An amount taken proposes the balance again: a sale's change rows (negative cash, wherever they
// stand, even first, alone or the one being typed) go and one change row is proposed for what is
// paid over; the current cell stays on the row it was on. Other rows stay: a cash row still without
// its amount, a negative withholding, and every row of a purchase, which are the clerk's own.
TEST_F(MediosDePago, AnAmountTakenProposesTheChangeAgainAndTheCurrentCellKeepsItsRow)
{
    using Filas = std::vector<std::pair<std::string, Amount>>;
    const struct {
        const char* caso;
        bool compra;
        std::vector<std::pair<const char*, const char*>> filas;   // an account "": a free row
        int fila;              // whose amount is typed
        const char* texto;
        bool porClic;          // left by a click, else by Enter
        std::vector<std::pair<const char*, const char*>> despues;
        int filaActual;        // 0: not looked at
    } casos[] = {
        {"a purchase", true, {{"EF", "1500"}, {"EF", "-290"}}, 1, "1600", false, {{"EF", "1600"}, {"EF", "-290"}}, 0},
        {"change typed first", false, {{"EF", "-290"}, {"TD", "1500"}, {"", ""}}, 2, "1600", true,
         {{"TD", "1600"}, {"EF", "-390"}}, 1},
        {"the change row typed, last", false, {{"EF", "1500"}, {"EF", "-290"}}, 2, "-300", true,
         {{"EF", "1500"}, {"EF", "-290"}}, 1},
        {"the only row a change row", false, {{"EF", "-290"}}, 1, "-300", true, {{"EF", "1210"}}, 1},
        {"a cash row without its amount yet", false, {{"TD", "500"}, {"EF", ""}}, 1, "600", true,
         {{"TD", "600"}, {"EF", "0"}}, 1},
        {"a negative withholding", false, {{"EF", "1220"}, {"RG", "-10"}}, 1, "1230", true,
         {{"EF", "1230"}, {"RG", "-10"}}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        carga(c.compra);
        g().setRows(static_cast<int>(c.filas.size()) + 1);
        for (size_t i = 0; i < c.filas.size(); ++i)
            if (*c.filas[i].first)
                fila(static_cast<int>(i) + 1, {{G::Cpte, c.filas[i].first}, {G::AuxMedioDePago, c.filas[i].first},
                                               {G::Importe, c.filas[i].second}, {G::Moneda, "1"}, {G::Cotizacion, "1"}});
        g().setCurrentCell(c.fila, G::Importe);
        f_->MsflexGridEdt(32);
        ASSERT_TRUE(f_->txtEdit2.Visible);
        f_->txtEdit2.Text = c.texto;
        if (c.porClic) {
            f_->confirmaEditor();
        } else {
            int tecla = 13;
            f_->txtEdit2_KeyDown(tecla, 0);
        }
        EXPECT_FALSE(f_->txtEdit2.Visible);
        Filas filas, esperadas;
        for (int r = 1; r < g().Rows(); ++r)
            if (!celda(G::Cpte, r).empty())
                filas.emplace_back(celda(G::Cpte, r), gFunciones->TextoAMoneda(celda(G::Importe, r)));
        for (const auto& [cuenta, importe] : c.despues)
            esperadas.emplace_back(cuenta, *Amount::parse(importe));
        EXPECT_EQ(filas, esperadas);
        if (c.filaActual > 0)
            EXPECT_EQ(std::pair(g().Row(), g().Col()), std::pair(c.filaActual, int(G::Importe)));
    }
}

TEST_F(MediosDePago, TheEditorsExitKeysTakeTheTextAndMoveOn)
{
    auto tecla = [&](int col, const std::string& texto, int code) {
        g().setCol(col);
        f_->MsflexGridEdt(32);
        f_->txtEdit2.Text = texto;
        f_->txtEdit2_KeyDown(code, 0);
    };
    // Enter from a cash account goes to its amount, and from there to a new row's first column.
    tecla(G::Cpte, "EF", 13);
    EXPECT_EQ(celda(G::Cpte), "EF");
    EXPECT_EQ(g().Col(), G::Importe);
    EXPECT_FALSE(f_->txtEdit2.Visible);
    tecla(G::Importe, "10", 13);
    ASSERT_EQ(g().Rows(), 3);
    EXPECT_EQ(g().Row(), 2);
    EXPECT_EQ(g().Col(), G::Cpte);
    // Up keeps the column, Down goes to the first one.
    g().setTextMatrix(1, G::Cpte, "CH");
    tecla(G::Cpte, "EF", 38);
    EXPECT_EQ(g().Row(), 1);
    EXPECT_EQ(g().Col(), G::Cpte);
    g().setTextMatrix(1, G::Cpte, "CH");
    tecla(G::Serie, "A", 40);
    EXPECT_EQ(celda(G::Serie), "A");
    EXPECT_EQ(g().Row(), 2);
    EXPECT_EQ(g().Col(), G::Cpte);
    // A refused value stays in the open editor; the cell keeps what it had.
    g().setCurrentCell(1, G::Cpte);
    g().setTextMatrix(1, G::Clearing, "");
    user_->expectMessage("Campo Clearing: Valor incorrecto");
    tecla(G::Clearing, "50", 13);
    EXPECT_TRUE(f_->txtEdit2.Visible);
    EXPECT_EQ(f_->txtEdit2.Text, "50");
    EXPECT_EQ(celda(G::Clearing), "");
    EXPECT_EQ(g().Col(), G::Clearing);
}

} // namespace
} // namespace kvo::test
