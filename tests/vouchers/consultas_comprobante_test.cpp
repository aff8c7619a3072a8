// Picking a voucher through the selection dialog, and the vouchers made from a voucher.
#include "VouchersFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "support/AmountPrint.h"
#include "vouchers/ConsultasComprobante.h"

namespace kvo::test {
namespace {

class ConsultasComprobanteTest : public VouchersFixture {
protected:
    void SetUp() override
    {
        VouchersFixture::SetUp();
        // An order with two invoices (one under complement 2), an annulled one and a debit note
        // without amount; another order with only an annulled invoice.
        exec("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IdComplemento, SUCURSAL, NUMERO, LETRA, Importe, ANULADA, "
             "TCORIGEN, COMPROBANTEORIGEN, COMPLEMENTOORIGEN) VALUES "
             "('FC', '000800000101A', 0, '0008', '00000101', 'A', 100, 0, 'NP', '000800000001X', 0), "
             "('FC', '000800000102A', 0, '0008', '00000102', 'A', 50.25, 0, 'NP', '000800000001X', 2), "
             "('FC', '000800000103A', 0, '0008', '00000103', 'A', 30, 1, 'NP', '000800000001X', 0), "
             "('ND', '000800000104A', 0, '0008', '00000104', 'A', NULL, 0, 'NP', '000800000001X', 3), "
             "('FC', '000800000105A', 0, '0008', '00000105', 'A', 70, 1, 'NP', '000800000002X', 0)");
        exec("INSERT INTO V_MV_CargosAplicados (CUENTA, SALDO) VALUES ('C001', 10.5), ('C001', 4.5), ('C002', 1)");
    }
    void TearDown() override
    {
        // The factory set by a test captures that test's locals by reference, so it must not stay
        // installed once the test has ended.
        setFabricaSeleccion(nullptr);
        VouchersFixture::TearDown();
    }
};

TEST_F(ConsultasComprobanteTest, TheQueriesAsWritten)
{
    // The type is padded to four characters and the number trimmed, while the complement goes in
    // as given; without annulled vouchers the ANULADA condition closes the text.
    EXPECT_EQ(sentencias::relacionados("NP", " 000800000001X ", "0", false),
              "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = 'NP  ' AND COMPROBANTEORIGEN = "
              "'000800000001X' AND COMPLEMENTOORIGEN = '0'  AND ANULADA = 0");
    EXPECT_EQ(sentencias::relacionados("NP", "000800000001X", " 2", true),
              "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = 'NP  ' AND COMPROBANTEORIGEN = "
              "'000800000001X' AND COMPLEMENTOORIGEN = ' 2' ");
    // This query has no complement condition, so it spans all complements of the origin; the quote
    // in the number is doubled.
    EXPECT_EQ(sentencias::asociados("np", "0009'1"),
              "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = 'np  ' AND COMPROBANTEORIGEN = '0009''1' "
              "AND ANULADA = 0");
    EXPECT_EQ(sentencias::cargosReales(" C'001 "),
              "SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = 'C''001'");
}

TEST_F(ConsultasComprobanteTest, RelatedVouchersAndTheirAmounts)
{
    const ClsCmnCptes c;
    EXPECT_TRUE(c.EstaRelacionadoAOtroComprobante("NP", "000800000001X"));
    // Only invoice 102 carries origin complement 2; complement 5 below matches no row.
    EXPECT_TRUE(c.EstaRelacionadoAOtroComprobante("NP", "000800000001X", "2"));
    EXPECT_FALSE(c.EstaRelacionadoAOtroComprobante("NP", "000800000001X", "5"));
    // This order's one invoice is annulled, so it counts only when the last argument asks for
    // annulled ones, as the next line does.
    EXPECT_FALSE(c.EstaRelacionadoAOtroComprobante("NP", "000800000002X"));
    EXPECT_TRUE(c.EstaRelacionadoAOtroComprobante("NP", "000800000002X", "0", true));
    EXPECT_FALSE(c.EstaRelacionadoAOtroComprobante("NP", "O'Brien"));

    // Every complement counts, the annulled one does not, a Null amount is 0.
    EXPECT_EQ(c.ObtieneImporteCptesAsociados("NP", " 000800000001X"), Amount::fromUnits(1502500));
    // The only invoice, of 70, is annulled, so nothing is left to add.
    EXPECT_EQ(c.ObtieneImporteCptesAsociados("NP", "000800000002X"), Amount());

    // Amount units are ten-thousandths: 10.5 + 4.5 = 15, which is 150000 units.
    EXPECT_EQ(c.ImporteCargosReales(" C001 "), Amount::fromUnits(150000));
    // SUM over no rows yields one row holding Null, which must come out as a zero amount.
    EXPECT_EQ(c.ImporteCargosReales("C999"), Amount());
    EXPECT_TRUE(user_->shown().empty());
}

class DialogoPrueba : public SeleccionComprobantes {
public:
    void execModal() override {}
};

TEST_F(ConsultasComprobanteTest, TheSelectionRunsTheDialogByItsContractOrSaysItIsNotAvailable)
{
    const ClsCmnCptes c;
    // Stale values on purpose: all three must come back empty even when no dialog can be opened.
    std::string respuesta = "viejo", complemento = "7", proveedor = "P";
    user_->expectMessage("no está disponible");
    c.ConsultaComprobante("NP", respuesta, std::nullopt, &complemento, &proveedor);
    EXPECT_EQ(respuesta, "");
    EXPECT_EQ(complemento, "");
    EXPECT_EQ(proveedor, "");

    int hechos = 0;
    // Each call builds a new dialog, so no choice carries over from the one before; the counter
    // proves it at the end.
    setFabricaSeleccion([&] {
        ++hechos;
        return std::make_unique<DialogoPrueba>();
    });
    user_->expectModal("FrmConsComprobantes", [](ModalDialog& d) {
        auto& s = dynamic_cast<SeleccionComprobantes&>(d);
        // The mode reaches the dialog whole, with its suffix.
        EXPECT_EQ(s.tc, "RM/PENDIENTES");
        EXPECT_EQ(s.Filtro, "CUENTA = 'C001'");
        EXPECT_EQ(s.NroComprobante, "");
        s.NroComprobante = "000100000311X";
        s.Proveedor = "PR01";
    });
    c.ConsultaComprobante("RM/PENDIENTES", respuesta, "CUENTA = 'C001'", &complemento, &proveedor);
    EXPECT_EQ(respuesta, "000100000311X");
    // The callback never set a complement, so the answer is empty.
    EXPECT_EQ(complemento, "");
    EXPECT_EQ(proveedor, "PR01");

    // Cancelled, on a fresh dialog: nothing chosen, no filter given.
    user_->expectModal("FrmConsComprobantes", [](ModalDialog& d) {
        EXPECT_EQ(dynamic_cast<SeleccionComprobantes&>(d).Filtro, "");
    });
    // respuesta still holds 000100000311X here, so a cancelled dialog must clear it.
    c.ConsultaComprobante("FC", respuesta);
    EXPECT_EQ(respuesta, "");
    // The first call came before the factory was set, so only the later two count.
    EXPECT_EQ(hechos, 2);
}

class CargosPrueba : public VentanaCargosReales {
public:
    std::string dialogName() const override { return "FrmCtrlCargosReales"; }
    void execModal() override {}
};

TEST_F(ConsultasComprobanteTest, TheChargesWindowGetsTheCustomerBeforeItShows)
{
    CargosPrueba ventana;
    // The fields are checked inside the callback, while the window is being shown, so setting them
    // afterwards would fail.
    user_->expectModal("FrmCtrlCargosReales", [](ModalDialog& d) {
        auto& v = dynamic_cast<VentanaCargosReales&>(d);
        EXPECT_EQ(v.Cliente, "C001");
        EXPECT_EQ(v.Matricula, "AB123CD");
    });
    ClsCmnCptes().ControlDeCargosReales(ventana, "C001", "AB123CD");
}

} // namespace
} // namespace kvo::test
