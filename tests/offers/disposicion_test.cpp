// The Insert window's resize layout.
#include "offers/DisposicionInsert.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

TEST(DisposicionInsert, TheFixedPartsFollowTheWindowAndTheGridTakesTheRest)
{
    DisposicionInsert d;
    // At this size everything hangs from two figures: the usable width 15000 - 200 = 14800, and
    // the top of the totals frame, 10000 - 1365 - 400 = 8235. The footer then sits at 7665 and the
    // grid gets 7665 - 2280 = 5385.
    d.Form_Resize(15000, 10000);
    EXPECT_EQ(d.frmTotales.Top, 10000 - 1365 - 400);
    EXPECT_EQ(d.frmTotales.Width, 14800);
    EXPECT_EQ(d.GridTotales.Width, 14650);
    EXPECT_EQ(d.FrmPie.Top, d.frmTotales.Top - 570);
    EXPECT_EQ(d.lblerror.Width, 14800 - 120 - 45);
    EXPECT_EQ(d.KvoDbGrid1.Height, d.FrmPie.Top - 2280);
    EXPECT_EQ(d.KvoDbGrid1.Width, 14800);
    EXPECT_EQ(d.cmdCompletar.Left, 14800 - 990);
    EXPECT_EQ(d.chkRetorno.Left, 14800 - 990 - 1215);
    EXPECT_EQ(d.LblDetalle.Width, 14800 - 990);
    EXPECT_EQ(d.Vorbex1.Width, 14800);
    EXPECT_EQ(d.ChkConIVa.Left, 14800 - 2100);
    // Placed from the middle of the window, 7500, and not from its right edge: 10130 here.
    EXPECT_EQ(d.Toolbar1.Left, 7500 + 2430 + 200);
}

TEST(DisposicionInsert, AWindowTooLowForItsFixedPartsLeavesTheGridHeightAndGoesOn)
{
    DisposicionInsert d;
    // The totals frame lands at 1235 and the footer at 665, so the grid height would be 665 - 2280
    // = -1615.
    d.Form_Resize(12000, 3000);
    EXPECT_EQ(d.KvoDbGrid1.Height, 3615);   // the step failed: height and width as they were
    EXPECT_EQ(d.KvoDbGrid1.Width, 10095);
    EXPECT_EQ(d.frmEncabezado.Width, 11800);  // the next steps ran
    EXPECT_EQ(d.Vorbex1.Width, 11800);
}

} // namespace
} // namespace kvo
