// The capture drivers of the common voucher object, with the dialogs played through the scripted
// user: what each hands back on acceptance, on a cancel and without a window.
#include "cmncptes/ClsCmnCptes.h"
#include "dbgrid/GridModel.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"
#include "stock/FrmCargaLotesySeries.h"
#include "stock/FrmLoteyPosicion.h"
#include "stock/StockFixture.h"

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;
const std::string y(kCaracter255);

class CapturaTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
             "('100156', '9', 'LA', NULL, 'P1', 5), ('100156', '9', 'LB', NULL, 'P1', 3)");
        c_.emplace();   // reads its settings from the database
    }
    // An articles grid whose rows hold an article, its lots and their quantities.
    static void fila(GridModel& g, int r, const std::string& articulo, const std::string& lotes,
                     const std::string& cantidades)
    {
        g.setTextMatrix(r, A::IdArticulo, articulo);
        g.setTextMatrix(r, A::AuxNroLote, lotes);
        g.setTextMatrix(r, A::AuxNroSerie, cantidades);
    }

    std::optional<ClsCmnCptes> c_;
    GridModel grilla_{6, A::Columnas, 1, 0};
};

TEST_F(CapturaTest, ANoughtQuantityAsksNothing)
{
    std::string serie = "x", lote = "x", posicion = "x";
    EXPECT_TRUE(c_->PideSerieLote("100156", 0, "|S|", "|L|", serie, lote, true));
    EXPECT_EQ(serie, "");
    EXPECT_EQ(lote, "");
    double cantidad = 0;
    lote = "x";
    EXPECT_TRUE(c_->PidePosicionLote("100156", "UN", cantidad, "2", "|F*1|", "|L|", posicion, lote));
    EXPECT_EQ(posicion, "");
    EXPECT_EQ(lote, "");
    // Outgoing stock keeps the line's lists, but still takes the default warehouse.
    std::string deposito, lotes = "|L1" + y + "|", cantidades = "|2|";
    EXPECT_FALSE(c_->PideSerieLote_Salidas(grilla_, "100156", "", cantidad, "|X|", "|9|", lotes, cantidades, true,
                                          false, false, deposito));
    EXPECT_EQ(deposito, "1");
    EXPECT_EQ(lotes, "|L1" + y + "|");
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(CapturaTest, IncomingStockReturnsTheTypedLotsAndACancelKeepsTheEarlierOnes)
{
    user_->expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
        EXPECT_EQ(f.lblArticulo, "100156");
        EXPECT_EQ(f.MSFlexGrid1.Rows(), 4);
        f.MsflexGridEdt('L');   // typed in row 1, the lot goes to the rows below
        f.TxtEdit.Text = "L7";
        f.TxtEdit_KeyDown(13);
        f.CmdAceptar_Click();
    });
    std::string serie, lote;
    EXPECT_TRUE(c_->PideSerieLote("100156", 3, "", "", serie, lote, false, true));
    EXPECT_EQ(lote, "|L7|L7|L7|");
    EXPECT_EQ(serie, "");

    // The caption names the warehouse the stock comes into, when the line has one.
    for (const auto& [deposito, titulo] : {std::pair{"", "Números de Lote (Deposito: )"},
                                           std::pair{" 2", "Números de Lote (Deposito: 2   )"}}) {
        user_->expectModal("FrmCargaLotesySeries", [titulo = std::string(titulo)](ModalDialog& d) {
            auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
            EXPECT_EQ(f.Caption, titulo);
            f.CmdCancelar_Click();
        });
        EXPECT_FALSE(c_->PideSerieLote("100156", 1, "", "", serie, lote, false, true, false, deposito));
    }

    user_->expectModal("FrmCargaLotesySeries", [](ModalDialog& d) { dynamic_cast<DialogoCaptura&>(d).CmdCancelar_Click(); });
    EXPECT_FALSE(c_->PideSerieLote("100156", 3, "|S1|", "|L1|L1|L1|", serie, lote, false, true));
    EXPECT_EQ(lote, "|L1|L1|L1|");
    EXPECT_EQ(serie, "|S1|");
}

TEST_F(CapturaTest, OtherLinesOfTheArticleArePairedItemByItemLeavingOutTheEditedLine)
{
    fila(grilla_, 1, "100156", "", "");
    fila(grilla_, 2, "100156", "|L1|", "|1|");
    fila(grilla_, 3, "100001", "|X|", "|9|");
    fila(grilla_, 4, "100156", "|L2|L3|", "|2|3|");
    fila(grilla_, 5, "100156", "|L4|L5|", "|4|");
    std::string lotes, cantidades;
    c_->CuentaLotesEnGrilla(grilla_, "100156", lotes, cantidades);
    EXPECT_EQ(lotes, "|L1|L2|L3|L4|");
    EXPECT_EQ(cantidades, "|1|2|3|4|");
    c_->CuentaLotesEnGrilla(grilla_, "100156", lotes, cantidades, 4);
    EXPECT_EQ(lotes, "|L1|L4|");
    c_->CuentaLotesEnGrilla(grilla_, "200000", lotes, cantidades);
    EXPECT_EQ(lotes, "");
    EXPECT_EQ(cantidades, "");

    // Asked for one warehouse, a row going out of another takes nothing from its lots; a row with
    // no warehouse of its own goes out of the voucher's and counts.
    grilla_.setTextMatrix(2, GrillaArticulos::IdDepositoArt, "3");
    grilla_.setTextMatrix(4, GrillaArticulos::IdDepositoArt, " 2 ");
    for (const auto& [deposito, esperado] :
         {std::pair{"2", "|L2|L3|L4|"}, {"2   ", "|L2|L3|L4|"}, {"3", "|L1|L4|"}, {"", "|L1|L2|L3|L4|"}}) {
        c_->CuentaLotesEnGrilla(grilla_, "100156", lotes, cantidades, -1, deposito);
        EXPECT_EQ(lotes, esperado) << deposito;
    }
}

// A jug coming in under a serial any warehouse holds is refused by name; with serials typed as
// serial*quantity a serial names a stack, which may grow.
TEST_F(CapturaTest, AnIncomingSerialInStockIsRefusedUnlessSerialsNameStacks)
{
    const struct {
        const char* asterisco;
        const char* serie;
        const char* mensaje;   // nullptr: taken
        const char* lista;
    } casos[] = {
        {"NO", "BRC-1001", "La serie BRC-1001 ya está en stock en el depósito 1: no puede entrar otra vez.", ""},
        // One unit of goods: held by another warehouse, it cannot come into this one too.
        {"NO", "BRC-1004", "La serie BRC-1004 ya está en stock en el depósito 3: no puede entrar otra vez.", ""},
        {"SI", "BRC-1001*1", nullptr, "|BRC-1001*1|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        exec(std::string("UPDATE TA_CONFIGURACION SET VALOR = '") + c.asterisco
             + "' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
        user_->expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
            auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
            f.MSFlexGrid1.setTextMatrix(1, 1, "B2405");
            f.MSFlexGrid1.setTextMatrix(1, 2, c.serie);
            if (c.mensaje)
                user_->expectMessage(c.mensaje);
            f.CmdAceptar_Click();
        });
        std::string series, lotes;
        EXPECT_EQ(c_->PideSerieLote("300002", 1, "", "", series, lotes, true, true, false, "1"), c.mensaje == nullptr);
        EXPECT_EQ(series, c.lista);
        EXPECT_TRUE(user_->allAnswered());
    }
}

TEST_F(CapturaTest, OutgoingStockShowsWhatOtherLinesLeaveAndPutsTheLineChoiceBack)
{
    fila(grilla_, 1, "100156", "|LA" + y + "|", "|2|");
    fila(grilla_, 2, "100156", "|LA" + y + "|", "|4|");   // the line edited: its choice is put back
    grilla_.setRow(2);
    // Four of LA would take more than the 3 line 1 leaves: put back as 3, said, the rest from LB.
    user_->expectMessage("Lo elegido antes para la línea ya no está en stock:\r\n"
                         "El lote LA tiene 3 en stock en el depósito 9: se toma 3 en lugar de 4.");
    user_->expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
        EXPECT_EQ(f.lblArticulo, "100156 - Yogur");
        EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, 2), "3");
        EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, 3), "3");
        EXPECT_EQ(f.MSFlexGrid1.TextMatrix(2, 3), "1");
        f.MSFlexGrid1.setTextMatrix(2, 3, "2");
        f.CmdAceptar_Click();
    });
    std::string deposito = "9", lotes, cantidades;
    double cantidad = 4;
    user_->expectMessage("supera a la solicitada", mb::Yes);
    EXPECT_TRUE(c_->PideSerieLote_Salidas(grilla_, "100156", "Yogur", cantidad, "|LA" + y + "|", "|4|", lotes,
                                         cantidades, true, false, false, deposito));
    EXPECT_EQ(lotes, "|LA" + y + "|LB" + y + "|");
    EXPECT_EQ(cantidades, "|3|2|");
    EXPECT_EQ(cantidad, 5);
}

TEST_F(CapturaTest, AHiddenChoiceTakesTheProposalOrKeepsTheEarlierListsWhenStockIsShort)
{
    std::string deposito = "9", lotes = "|X|", cantidades = "|1|";
    double cantidad = 7;
    // A line going out of another warehouse takes nothing from this one's LA.
    fila(grilla_, 3, "100156", "|LA" + y + "|", "|5|");
    grilla_.setTextMatrix(3, A::IdDepositoArt, "2");
    EXPECT_TRUE(c_->PideSerieLote_Salidas(grilla_, "100156", "", cantidad, "", "", lotes, cantidades, true, false, false,
                                         deposito, false));
    EXPECT_EQ(lotes, "|LA" + y + "|LB" + y + "|");
    EXPECT_EQ(cantidades, "|5|2|");

    cantidad = 10;
    user_->expectMessage("El Stock es Menor a la cantidad solicitada ");
    EXPECT_FALSE(c_->PideSerieLote_Salidas(grilla_, "100156", "", cantidad, "|LA" + y + "|", "|5|", lotes, cantidades,
                                          true, false, false, deposito, false));
    EXPECT_EQ(lotes, "|LA" + y + "|");
    EXPECT_EQ(cantidades, "|5|");
    EXPECT_EQ(cantidad, 10);
    EXPECT_EQ(user_->shown().size(), 1u);
}

TEST_F(CapturaTest, PositionsComeBackWithTheAdjustedQuantityAndACancelKeepsTheEarlierOnes)
{
    user_->expectModal("FrmLoteyPosicion", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmLoteyPosicion&>(d);
        EXPECT_TRUE(f.EsConsultaDePosicionLote);
        EXPECT_EQ(f.MSFlexGrid1.TextMatrix(2, 4), "2");   // F / L2407 from the earlier choice
        f.MSFlexGrid1.setTextMatrix(1, 4, "3");
        f.CmdAceptar_Click();
    });
    user_->expectMessage("supera a la solicitada", mb::Yes);
    double cantidad = 2;
    std::string posiciones, lotes;
    EXPECT_TRUE(c_->PidePosicionLote("100156", "UN", cantidad, "2", "|F*2|", "|L2407|", posiciones, lotes, true, true));
    EXPECT_EQ(posiciones, "|F*3|F*2|");
    EXPECT_EQ(lotes, "|L2406|L2407|");
    EXPECT_EQ(cantidad, 5);

    user_->expectModal("FrmLoteyPosicion", [](ModalDialog& d) { dynamic_cast<DialogoCaptura&>(d).CmdCancelar_Click(); });
    EXPECT_FALSE(c_->PidePosicionLote("100156", "UN", cantidad, "2", "|F*2|", "|L2407|", posiciones, lotes, true, true));
    EXPECT_EQ(posiciones, "|F*2|");
    EXPECT_EQ(lotes, "|L2407|");
    EXPECT_EQ(cantidad, 5);
}

} // namespace
} // namespace kvo::test
