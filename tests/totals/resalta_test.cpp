// The totals dialog's footer fields taking and leaving the focus: which label lights up, the
// resting colours, the typed nets of a purchase and the typed total's bases.
#include "DialogoFixture.h"

namespace kvo::test {
namespace {

using Rotulo = FrmMvVentasTotales::Rotulo;
constexpr Rotulo kNormal{false, 0};
constexpr Rotulo kResaltado{true, 0xFF0000};

class Resalta : public DialogoFixture {
protected:
    void carga(bool compra = false, bool manual = false)
    {
        venta("1000");
        f_->vars.pEsProveedores = compra;
        f_->vars.pTotalManual = manual;
        f_->Form_Load();
    }
    int indice(const char* dataField) { return f_->campo(dataField).Index; }
    // The labels lit, by the index of the field beside them.
    std::vector<int> encendidos()
    {
        std::vector<int> r;
        for (int i = 0; i < static_cast<int>(f_->rotulos.size()); ++i) {
            if (f_->rotulos[i] == kResaltado)
                r.push_back(i);
            else
                EXPECT_EQ(f_->rotulos[i], kNormal) << i;
        }
        return r;
    }
};

TEST_F(Resalta, EachFieldLightsItsRowsLabelWhileFocusedAndNothingDuringAnAcceptance)
{
    carga();
    // Field -> the field whose label lights; the tax amounts light their rate's label, the tab
    // fields their tab's caption, the rest nothing.
    std::map<int, int> mapa = {{0, 0},   {4, 3},   {6, 5},   {7, 7},   {8, 8},   {9, 9},   {10, 10},
                               {11, 11}, {13, 1},  {14, 14}, {29, 14}, {32, 14}, {15, 15}, {30, 15},
                               {33, 15}, {16, 16}, {31, 16}, {34, 16}, {28, 27}, {36, 35}};
    for (int i = 0; i < 38; ++i) {
        SCOPED_TRACE(i);
        f_->TxtFields_GotFocus(i);
        const auto it = mapa.find(i);
        EXPECT_EQ(encendidos(), it == mapa.end() ? std::vector<int>{} : std::vector<int>{it->second});
        f_->TxtFields_LostFocus(i);
        EXPECT_EQ(encendidos(), std::vector<int>{});
    }

    f_->mAceptando = true;
    f_->TxtFields_GotFocus(indice("SubTOTAL"));
    EXPECT_EQ(encendidos(), std::vector<int>{});
}

TEST_F(Resalta, LeavingAFieldPaintsTheTabsAndTotalYellowAndTheRestWhite)
{
    carga();
    struct Caso { const char* campo; unsigned fondo; };
    for (const Caso& c : {Caso{"TOTAL", 0xC0FFFF}, Caso{"SubArticulos", 0xC0FFFF}, Caso{"NetoGravado", 0xFFFFFF},
                          Caso{"PorcentDescuento", 0xFFFFFF}}) {
        SCOPED_TRACE(c.campo);
        f_->TxtFields_GotFocus(indice(c.campo));
        f_->TxtFields_LostFocus(indice(c.campo));
        EXPECT_EQ(f_->campo(c.campo).BackColor, c.fondo);
        EXPECT_EQ(f_->campo(c.campo).ForeColor, 0u);
    }
}

// A purchase takes the typed taxed and untaxed nets as its bases when the focus moves; a sale only
// lights the label.
TEST_F(Resalta, APurchaseTakesTheTypedNetsAsItsBases)
{
    for (bool compra : {true, false}) {
        SCOPED_TRACE(compra);
        f_ = std::make_unique<FrmMvVentasTotales>();
        carga(compra);
        const Amount gravado = f_->mBaseNetoGravado, noGravado = f_->mBaseNetoNoGravado;
        f_->campo("NetoGravado").Text = "500";
        f_->campo("NetoNoGravado").Text = "120.5";
        f_->TxtFields_LostFocus(indice("NetoGravado"));
        f_->TxtFields_LostFocus(indice("NetoNoGravado"));
        EXPECT_EQ(f_->mBaseNetoGravado, compra ? amt("500") : gravado);
        EXPECT_EQ(f_->mBaseNetoNoGravado, compra ? amt("120.5") : noGravado);
        if (compra) {
            EXPECT_EQ(f_->vars.pNetoGravado, amt("500"));
            EXPECT_EQ(f_->vars.pNetoNoGravado, amt("120.5"));
        }
    }
}

// With a typed total, entering and leaving a tab's discount takes the tabs as they stand as the
// bases each time; otherwise the focus only lights the label.
TEST_F(Resalta, ATypedTotalRetakesTheTabBasesOnEveryFocusChange)
{
    for (bool manual : {true, false}) {
        SCOPED_TRACE(manual);
        f_ = std::make_unique<FrmMvVentasTotales>();
        carga(false, manual);
        const int pct = indice("PorcentDescuento2");
        f_->campo("PorcentDescuento2").Text = "10";
        f_->TxtFields_GotFocus(pct);
        EXPECT_EQ(f_->campo("TOTAL").Locked, !manual);
        EXPECT_EQ(f_->vars.pDescuento2, manual ? 10.0 : 0.0);
        EXPECT_EQ(f_->campo("ImpDescuento2").Text, manual ? regional("100.00") : regional("0.00"));
        f_->campo("PorcentDescuento2").Text = "20";
        f_->TxtFields_LostFocus(pct);
        EXPECT_EQ(f_->vars.pDescuento2, manual ? 20.0 : 0.0);
        EXPECT_EQ(f_->campo("ImpDescuento2").Text, manual ? regional("200.00") : regional("0.00"));
        EXPECT_EQ(f_->vars.pParcial, amt(manual ? "800" : "1000"));
        EXPECT_EQ(f_->mBaseParcial, amt("1000"));
    }

    // A purchase types the tab subtotals themselves.
    f_ = std::make_unique<FrmMvVentasTotales>();
    carga(true, true);
    TextBox& articulos = f_->campo("SubArticulos");
    f_->TxtFields_GotFocus(articulos.Index);
    articulos.Text = "600";
    f_->CampoValida(articulos);
    f_->TxtFields_LostFocus(articulos.Index);
    EXPECT_EQ(f_->mBaseArticulos, amt("600"));
    EXPECT_EQ(f_->mBaseParcial, amt("600"));
    EXPECT_EQ(f_->campo("Parcial").Text, regional("600.00"));
}

} // namespace
} // namespace kvo::test
