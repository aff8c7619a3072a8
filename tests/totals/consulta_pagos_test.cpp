// F5 on the payment grid of the totals dialog on the demo database, the lookups played by the
// scripted user: the statements each column looks up, and the choice confirmed as if typed.
#include "DialogoFixture.h"
#include "data/GrabaErrorAuxErr.h"
#include "support/DialogosGuionados.h"
#include <optional>
#include "totals/GrillaMediosDePago.h"

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

class ConsultaPagos : public DialogoFixture {
protected:
    void SetUp() override
    {
        DialogoFixture::SetUp();
        scope_.emplace(dialogos_);
    }
    void TearDown() override
    {
        scope_.reset();
        DialogoFixture::TearDown();
    }
    DialogosGuionados dialogos_;
    std::optional<LookupDialogsScope> scope_;
    void carga(bool compra) { cargaSinFilas(true, compra); }
    GridModel& g() { return f_->MSFlexGrid2; }
    void abre(int fila, int col)
    {
        g().setCurrentCell(fila, col);
        f_->MsflexGridEdt(32);
        ASSERT_TRUE(f_->txtEdit2.Visible);
    }
    // The scripted user picks `valor` (with `otros` as the further returned columns) and the
    // statement shown is kept.
    void elige(std::string valor, std::vector<std::string> otros = {})
    {
        eligeEnLista(*user_, std::move(valor), std::move(otros), &sql_, &devuelto_);
    }
    std::string sql_, devuelto_;
};

TEST_F(ConsultaPagos, TheLookupStatementsAreTheSuitesOwn)
{
    EXPECT_EQ(FrmMvVentasTotales::sentenciaCartera(),
              " SELECT V_ChequesEnCartera.VENCIMIENTO,V_ChequesEnCartera.IMPORTE,V_ChequesEnCartera.IdBanco AS Banco, "
              " ISNULL(V_ChequesEnCartera.CuentaOrigen,V_ChequesEnCartera.CUENTA) AS Cuenta,ISNULL(MA_CUENTAS1.DESCRIPCION, "
              "MA_CUENTAS.DESCRIPCION) AS cDescripcion, "
              " V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio FROM V_ChequesEnCartera LEFT "
              "OUTER JOIN MA_CUENTAS MA_CUENTAS1 ON V_ChequesEnCartera.CuentaOrigen = MA_CUENTAS1.CODIGO LEFT "
              " Outer Join MA_CUENTAS ON V_ChequesEnCartera.Cuenta = MA_CUENTAS.Codigo ORDER BY "
              "V_ChequesEnCartera.VENCIMIENTO");
    // No sale program is named by default: every account that is a means of payment.
    EXPECT_STREQ(FrmMvVentasTotales::sentenciaMedios(),
                 "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not null AND "
                 "mediodepago <> '')  order by Descripcion, CodigoOpcional");

    // A sale program the installation names lists only cash, cards and received cheques, from any
    // cell without a lookup of its own; a cancelled list leaves the cell.
    setenv("KVO_PROGRAMAS_VENTA_MEDIOS_DE_PAGO", ("OTRO; " + executableName() + ".exe").c_str(), 1);
    carga(false);
    g().setTextMatrix(1, G::Cpte, "EF");
    g().setTextMatrix(1, G::Importe, "12.00");
    abre(1, G::Importe);
    elige("");
    f_->cmdConsultar();
    unsetenv("KVO_PROGRAMAS_VENTA_MEDIOS_DE_PAGO");
    EXPECT_EQ(sql_, "Select Descripcion ,CodigoOpcional from ma_cuentas where (mediodepago = 'EF' OR mediodepago = "
                    "'TJ'  OR (mediodepago = 'CH' AND TIPOVISTA <>'BC')) AND SUBSTRING(CODIGO,1,1) = '1' order by "
                    "Descripcion");
    EXPECT_EQ(g().TextMatrix(1, G::Importe), "12.00");
    EXPECT_STREQ(FrmMvVentasTotales::sentenciaMedios(),
                 "Select Descripcion ,CodigoOpcional, Codigo from ma_cuentas where (MedioDePago is not null AND "
                 "mediodepago <> '')  order by Descripcion, CodigoOpcional");

    // The bank column's list, and the choice confirmed: the bank name follows.
    carga(false);
    g().setTextMatrix(1, G::Cpte, "CH");
    abre(1, G::CodBco);
    elige(" 11 ");
    f_->cmdConsultar();
    EXPECT_EQ(sql_, "SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION");
    EXPECT_EQ(devuelto_, "IDBANCO");
    EXPECT_EQ(g().TextMatrix(1, G::CodBco), "11");
    EXPECT_FALSE(g().TextMatrix(1, G::Banco).empty());
    EXPECT_EQ(g().Col(), G::Serie);
}

TEST_F(ConsultaPagos, F5ActsOnlyOnTheEditorAndItsColumn)
{
    // Before the grid or its editor was touched: nothing.
    carga(true);
    FrmMvVentasTotales nuevo;
    nuevo.cmdConsultar();

    // The means-of-payment list from the amount cell: the code goes into that cell's editor.
    carga(false);
    abre(1, G::Cpte);
    elige("EF");
    f_->cmdConsultar();
    EXPECT_EQ(devuelto_, "CodigoOpcional");
    EXPECT_EQ(g().TextMatrix(1, G::Cpte), "EF");
    EXPECT_EQ(g().TextMatrix(1, G::Descripcion), "Caja");
    EXPECT_EQ(g().Col(), G::Importe);

    // A cancelled bank lookup leaves the cell as it was.
    carga(false);
    g().setTextMatrix(1, G::Cpte, "CH");
    g().setTextMatrix(1, G::CodBco, "7");
    abre(1, G::CodBco);
    elige("");
    f_->cmdConsultar();
    EXPECT_EQ(g().TextMatrix(1, G::CodBco), "7");
    EXPECT_TRUE(f_->txtEdit2.Visible);

    // The series cell of a sale looks nothing up; the due date is confirmed as typed.
    g().setTextMatrix(1, G::CodBco, "");
    abre(1, G::Serie);
    f_->cmdConsultar();
    EXPECT_EQ(g().Col(), G::Serie);
    abre(1, G::Vencimiento);
    f_->txtEdit2.Text = "31/12/2030";
    f_->cmdConsultar();
    EXPECT_EQ(g().TextMatrix(1, G::Vencimiento), "31/12/2030");
    EXPECT_EQ(g().Col(), G::Importe);
}

TEST_F(ConsultaPagos, AChosenPortfolioChequeFillsTheRowAndLeavesAnEarlierOne)
{
    carga(true);
    g().setRows(5);
    g().setTextMatrix(1, G::Cpte, "EF");
    g().setTextMatrix(1, G::Importe, "10");
    g().setTextMatrix(2, G::Cpte, "CH");
    g().setTextMatrix(2, G::CodBco, "20");
    g().setTextMatrix(2, G::Serie, "C");
    g().setTextMatrix(2, G::Numero, "4471");
    g().setTextMatrix(3, G::Cpte, "EF");
    g().setTextMatrix(4, G::Cpte, "CH");
    abre(4, G::Serie);
    elige("C-4471", {"20", "0"});
    user_->expectMessage("El Cheque Informado Ya fue Cargado en la Fila 2");
    f_->cmdConsultar();
    EXPECT_EQ(devuelto_, "NROCOMPROBANTEBANCARIO");
    // Row 2 went: the cheque is now on row 3, and the row it added follows.
    ASSERT_EQ(g().Rows(), 5);
    const std::pair<int, const char*> esperado[] = {{G::Cpte, "CH"},       {G::CodBco, "20"},
                                                    {G::Serie, "C"},        {G::Numero, "4471"},
                                                    {G::Importe, "1830.75"}, {G::Vencimiento, "02/04/2024"},
                                                    {G::Clearing, "48"},    {G::Banco, "Banco del Litoral"}};
    for (const auto& [c, t] : esperado)
        EXPECT_EQ(g().TextMatrix(3, c), regional(t)) << c;
    EXPECT_EQ(g().TextMatrix(2, G::Cpte), "EF");
    EXPECT_EQ(g().Row(), 4);
    EXPECT_EQ(g().TextMatrix(4, G::Cpte), "");

    // A portfolio cheque written without a dash is all number; what the portfolio leaves Null is
    // left empty (the amount then shows as zero).
    exec("INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Vencimiento, Clearing, Cuenta, "
         "CuentaOrigen, ChPropio) VALUES ('20', '90017', NULL, NULL, NULL, '110301', NULL, 0)");
    carga(true);
    g().setTextMatrix(1, G::Cpte, "CH");
    abre(1, G::Serie);
    elige("90017", {"20", "0"});
    f_->cmdConsultar();
    const std::pair<int, const char*> sinGuion[] = {{G::Cpte, "CH"},     {G::CodBco, "20"},  {G::Serie, ""},
                                                    {G::Numero, "90017"}, {G::Importe, "0.00"}, {G::Vencimiento, ""},
                                                    {G::Clearing, ""}};
    for (const auto& [c, t] : sinGuion)
        EXPECT_EQ(g().TextMatrix(1, c), regional(t)) << c;

    // A cheque text with an apostrophe finds nothing and changes nothing.
    carga(true);
    g().setTextMatrix(1, G::Cpte, "CH");
    abre(1, G::Serie);
    elige("C'-1", {"20", "0"});
    f_->cmdConsultar();
    EXPECT_EQ(g().TextMatrix(1, G::Numero), "");
    EXPECT_EQ(g().TextMatrix(1, G::Importe), "");
}

} // namespace
} // namespace kvo::test
