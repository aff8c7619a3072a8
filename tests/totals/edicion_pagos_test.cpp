// Editing the payment grid of the totals dialog on the demo database, without windows: which cells
// each kind of row opens, where Enter goes, Escape, and the row keys.
#include "DialogoFixture.h"
#include "totals/GrillaMediosDePago.h"

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

class EdicionPagos : public DialogoFixture {
protected:
    void carga(bool compra) { cargaSinFilas(true, compra); }
    GridModel& g() { return f_->MSFlexGrid2; }
    // Opens the editor on (fila, col) with a typed key: whether it opened.
    bool abre(int fila, int col, int tecla = '5')
    {
        f_->txtEdit2.Visible = false;
        g().setCurrentCell(fila, col);
        f_->MsflexGridEdt(tecla);
        return f_->txtEdit2.Visible;
    }
    void tecla(int codigo)
    {
        f_->txtEdit2_KeyDown(codigo, 0);
    }
};

TEST_F(EdicionPagos, EachKindOfRowOpensOnlyTheCellsItTakesByHand)
{
    // Columns 0, 2, 4, 5, 6, 7, 8 per row, "o" open and "-" closed.
    struct Caso { bool compra; const char* cuenta; const char* abiertas; };
    const Caso casos[] = {
        {false, "EF", "o----o-"},   {false, "TJ", "o----o-"},   {false, "RB", "o----o-"},
        {false, "CH", "ooooooo"},   {false, "CB", "oo-ooo-"},   {false, "nc", "oo-ooo-"},
        {true, "EF", "o----o-"},    {true, "CH", "oooo---"},    {true, "BC11", "ooooooo"},
        {true, "PG", "oo-ooo-"},   {true, "CB", "ooooooo"},
    };
    const int cols[] = {G::Cpte, G::CodBco, G::Serie, G::Numero, G::Vencimiento, G::Importe, G::Clearing};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.compra ? "purchase " : "sale ") + c.cuenta);
        carga(c.compra);
        g().setTextMatrix(1, G::Cpte, c.cuenta);
        std::string abiertas;
        for (int col : cols)
            abiertas += abre(1, col) ? 'o' : '-';
        EXPECT_EQ(abiertas, std::string(c.abiertas).substr(0, 7));
        EXPECT_FALSE(abre(1, G::Descripcion));
        EXPECT_FALSE(abre(1, G::Banco));
    }

    // A typed key is the editor's whole text; Enter or a blank opens it on the cell's text.
    carga(false);
    g().setTextMatrix(1, G::Cpte, "EF");
    g().setTextMatrix(1, G::Importe, "120.00");
    ASSERT_TRUE(abre(1, G::Importe, '5'));
    EXPECT_EQ(f_->txtEdit2.Text, "5");
    EXPECT_EQ(f_->txtEdit2.SelStart, 1);
    EXPECT_EQ(f_->txtEdit2.DataField, "MP_Importe");
    ASSERT_TRUE(abre(1, G::Importe, 13));
    EXPECT_EQ(f_->txtEdit2.Text, regional("120.00"));
    EXPECT_EQ(f_->txtEdit2.SelStart, 6);
}

TEST_F(EdicionPagos, AForeignAmountOpensNothingAndGoesOnToTheNextRow)
{
    carga(false);
    f_->vars.pEsFacturaContado = true;
    g().setTextMatrix(1, G::Cpte, "US");
    g().setTextMatrix(1, G::Moneda, "2");
    g().setTextMatrix(1, G::Importe, "500.00");
    EXPECT_FALSE(abre(1, G::Importe));
    EXPECT_EQ(g().Row(), 2);
    EXPECT_EQ(g().Col(), G::Cpte);
    // The cash invoice's balance is proposed in the new row.
    EXPECT_EQ(g().TextMatrix(2, G::Cpte), "EF");
    EXPECT_EQ(g().TextMatrix(2, G::Importe), regional("710.00"));
}

TEST_F(EdicionPagos, EnterJumpsByKindOfRowAndEscapeDropsTheText)
{
    struct Caso { bool compra; const char* cuenta; int desde; const char* texto; int fila; int col; };
    const Caso casos[] = {
        {false, "TJ", G::Cpte, "TJ", 1, G::Importe},
        {false, "CH", G::Cpte, "CH", 1, G::CodBco},
        {false, "CH", G::CodBco, "11", 1, G::Serie},
        {false, "CB", G::Numero, "77", 1, G::Importe},
        {false, "CH", G::Serie, "A", 1, G::Numero},
        {false, "EF", G::Importe, "10", 2, G::Cpte},    // last row: a row is added
        {false, "CB", G::Importe, "10", 2, G::Cpte},
        {true, "BC11", G::Importe, "10", 1, G::Clearing},
        {true, "BC11", G::Clearing, "48", 2, G::Cpte},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + " from column " + std::to_string(c.desde));
        carga(c.compra);
        g().setTextMatrix(1, G::Cpte, c.cuenta);
        ASSERT_TRUE(abre(1, c.desde, 32));
        f_->txtEdit2.Text = c.texto;
        tecla(13);
        EXPECT_FALSE(f_->mCampoInvalido);
        EXPECT_EQ(g().Row(), c.fila);
        EXPECT_EQ(g().Col(), c.col);
        EXPECT_FALSE(f_->txtEdit2.Visible);
    }

    // A refused amount keeps the editor on its cell and proposes no cash row.
    carga(false);
    g().setTextMatrix(1, G::Cpte, "EF");
    ASSERT_TRUE(abre(1, G::Importe, 'x'));
    user_->expectMessage("Campo Importe: Se requiere un valor numerico");
    tecla(13);
    EXPECT_TRUE(f_->txtEdit2.Visible);
    EXPECT_EQ(g().Rows(), 2);
    EXPECT_EQ(g().Col(), G::Importe);

    // Escape leaves the cell as it was and checks nothing, and the dialog stays.
    carga(false);
    g().setTextMatrix(1, G::Cpte, "EF");
    g().setTextMatrix(1, G::Importe, "120.00");
    ASSERT_TRUE(abre(1, G::Importe, 'x'));
    f_->Visible = true;
    int esc = 27;
    f_->Form_KeyDown(esc, 0);
    EXPECT_EQ(esc, 0);
    EXPECT_FALSE(f_->txtEdit2.Visible);
    EXPECT_TRUE(f_->Visible);
    EXPECT_EQ(g().TextMatrix(1, G::Importe), "120.00");
    EXPECT_EQ(g().Row(), 1);
    EXPECT_EQ(g().Col(), G::Importe);
}

TEST_F(EdicionPagos, RowKeysAndUpDownAtTheEnds)
{
    carga(false);
    g().setTextMatrix(1, G::Cpte, "EF");
    g().setTextMatrix(1, G::Importe, "100");
    // Delete on the only row empties it.
    f_->MsflexKey(46);
    EXPECT_EQ(g().Rows(), 2);
    EXPECT_EQ(g().TextMatrix(1, G::Cpte), "");
    EXPECT_EQ(f_->caja(PaymentBox::TxtTot_Cobrado).Text, regional("0.00"));

    // Insert adds a row below the current one; Delete with two rows removes the current one.
    g().setTextMatrix(1, G::Cpte, "EF");
    f_->MsflexKey(45);
    ASSERT_EQ(g().Rows(), 3);
    EXPECT_EQ(g().TextMatrix(2, G::Cpte), "");
    g().setTextMatrix(2, G::Cpte, "TJ");
    g().setCurrentCell(1, G::Cpte);
    f_->MsflexKey(46);
    ASSERT_EQ(g().Rows(), 2);
    EXPECT_EQ(g().TextMatrix(1, G::Cpte), "TJ");

    // Up on the first row and Down on the last stay where they are.
    g().setTextMatrix(1, G::Cpte, "EF");
    for (int key : {38, 40}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(abre(1, G::Cpte, 32));
        tecla(key);
        EXPECT_EQ(g().Row(), 1);
        EXPECT_EQ(g().Rows(), 2);
    }
}

} // namespace
} // namespace kvo::test
