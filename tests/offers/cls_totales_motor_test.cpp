// The totals class hands its members and settings to the totals engine and takes back what it wrote.
#include "PricingDb.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "offers/clsTotales.h"
#include "platform/GrillasComprobante.h"
#include "support/DemoDatabase.h"

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

// A dialog that accepts with a payment row and takes nothing else into account.
class AcceptingDialog : public TotalsDialog {
public:
    // Counts the times the dialog was shown, which is how the last test proves that the kept
    // dialog was used again.
    int shows = 0;
    void setFieldEnabled(const std::string&, bool) override {}
    void setFieldText(const std::string&, const std::string&) override {}
    std::string boxText(PaymentBox) override { return {}; }
    void setBoxText(PaymentBox, const std::string&) override {}
    void setTabVisible(int, bool) override {}
    void CalcularTotales(bool, bool) override {}
    void InicializaGrids() override {}
    void ObtieneTotales() override {}
    void MediosPagoDefault() override {}
    // Plays the user's part at once: it works out the total from the net and VAT already in vars
    // (200 + 42 = 242), accepts, and marks payments as entered. The last test finds the two flags
    // again as Aceptar and mTienePagos.
    void showModal() override
    {
        ++shows;
        vars.pTotal = vars.pNetoGravado + vars.pImporteIVA;
        vars.pAcepto = true;
        vars.pCargoMediosDePago = true;
    }
    void hide() override {}
    void unload() override {}
};

class ClsTotalesMotor : public testing::Test {
protected:
    void SetUp() override
    {
        // One article line gives the figures used below: 2 units at 100 make 200 net, and 21 % on
        // top makes 242. The 3 in AuxCantidadBL counts towards mTotalBL because the unit set is
        // BL.
        db_.config("PIVA", "21");
        db_.config("PIVARec", "10.5");
        gCantidadDecimales = "2";
        g_.setTextMatrix(1, A::IdArticulo, "100001");
        g_.setTextMatrix(1, A::AuxPrecioSinIVA, "100");
        g_.setTextMatrix(1, A::Cantidad, "2");
        g_.setTextMatrix(1, A::AuxCantidadBL, "3");
        gUnidadBL = "BL";
    }
    // The maker outlives a test, so it is reset here even when a test stops early; otherwise the
    // next test would be handed this test's dialog.
    void TearDown() override { setTotalsDialogMaker(nullptr); }

    PricingDb db_{testName() + ".db"};
    ScriptedUi ui_;
    // Two rows: the heading in row 0 and the single article line in row 1.
    GridModel g_{2, A::Columnas, 1, 0};
};

TEST_F(ClsTotalesMotor, TotalsWithoutTheDialogComeBackIntoTheMembers)
{
    clsTotales t;
    EXPECT_EQ(t.ObtieneImporte(nullptr, &g_, nullptr), monto("242"));
    EXPECT_EQ(t.mTotal, monto("242"));
    EXPECT_EQ(t.mRepuestosSinIVA, monto("200"));
    EXPECT_EQ(t.mTotalBL, monto("3"));
    EXPECT_EQ(t.mAlicIVA, regional("21.00"));
    EXPECT_TRUE(t.FrmMvVTotales);
    EXPECT_DOUBLE_EQ(t.ImporteIVA(monto("100")), 21);
    // The services and other-concepts grids hold no amounts, so the article line of 242 bears the
    // whole perception and gets all 6 back.
    t.mPercepcionIVA = monto("6");
    GridModel servicios(2, GrillaTareas::Columnas, 1, 0), otros(2, GrillaOtrosConceptos::Columnas, 1, 0);
    g_.setTextMatrix(1, A::Total, "242");
    EXPECT_EQ(t.ImporteProporcionalPercep(&servicios, &g_, &otros), monto("6"));
}

TEST_F(ClsTotalesMotor, TheClassSettingsReachTheEngine)
{
    db_.config("PreciosFinales", "SI");
    clsTotales t;
    // The letter is a variable because the call changes it: with final prices on, A comes back as
    // B and the line shows 100 plus 21 %, that is 121.00.
    std::string letra = "A";
    t.TotalizaLineaArticulos(g_, 1, letra, "100001");
    EXPECT_EQ(letra, "B");
    EXPECT_EQ(g_.TextMatrix(1, A::ArtImporte), regional("121.00"));
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(monto("121"), letra), monto("100"));
}

TEST_F(ClsTotalesMotor, TheDialogKeptWithPaymentsIsTheOneTheNextRunShows)
{
    // The test shares ownership of the dialog, so it can compare the pointer and read the counter
    // after the runs.
    auto dialogo = std::make_shared<AcceptingDialog>();
    setTotalsDialogMaker([dialogo] { return dialogo; });
    clsTotales t;
    t.Totalizar(nullptr, &g_, nullptr, "1", "A");
    EXPECT_TRUE(t.Aceptar);
    EXPECT_TRUE(t.mTienePagos);
    EXPECT_EQ(t.mTotal, monto("242"));
    EXPECT_EQ(t.FrmMvVTotales, dialogo);
    // With the maker gone, the second run can reach this dialog only through FrmMvVTotales. A
    // count of 2 therefore means that the dialog with payments was kept.
    setTotalsDialogMaker(nullptr);
    t.Totalizar(nullptr, &g_, nullptr, "1", "A");
    EXPECT_EQ(dialogo->shows, 2);
}

} // namespace
} // namespace kvo::test
