// The fields of a window over text-box state: found by column, exit keys, focus moves, the key
// filter and the reset for a new document.
#include "platform/ClsCamposForm.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

// Builds four boxes of one control array, each with its position as Index, its own column and the
// text "x", so that a later emptying can be seen.
std::vector<TextBox> cajas()
{
    std::vector<TextBox> c(4);
    const char* campos[] = {"idInsert", "FECHACARGA", "Observaciones", "Importe"};
    for (int i = 0; i < 4; ++i) {
        c[static_cast<size_t>(i)].Name = "txtFields";
        c[static_cast<size_t>(i)].Index = i;
        c[static_cast<size_t>(i)].DataField = campos[i];
        c[static_cast<size_t>(i)].Text = "x";
    }
    return c;
}

TEST(ClsCamposForm, FindsABoxByItsColumnWhateverTheCase)
{
    ClsCamposForm f;
    const std::vector<TextBox> c = cajas();
    EXPECT_EQ(f.IndiceCampo("IDINSERT", c), 0);
    // Blanks around the column name are ignored as well as case; a column that no box has gives
    // -1.
    EXPECT_EQ(f.IndiceCampo(" fechacarga ", c), 1);
    EXPECT_EQ(f.IndiceCampo("UNegocio", c), -1);
}

TEST(ClsCamposForm, ExitKeysAndWhereTheyMoveTheFocus)
{
    ClsCamposForm f;
    for (int k : {13, 9, 38, 40})
        EXPECT_TRUE(f.EsTeclaSalida(k)) << k;
    for (int k : {27, 37, 39, 65, 117})
        EXPECT_FALSE(f.EsTeclaSalida(k)) << k;

    // One flag per position says whether it can take the focus. With position 1 barred, key 13
    // from 0 lands on 2, and from 3 it wraps round to 0.
    const std::vector<bool> puede = {true, false, true, true};
    struct Caso { int tecla, shift, desde, hacia; };
    const Caso casos[] = {
        {13, 0, 0, 2}, {9, 0, 0, 2}, {40, 0, 0, 2},   // on, over the one that cannot take it
        {38, 0, 2, 0}, {9, 1, 2, 0},                   // back
        {13, 0, 3, 0}, {38, 0, 0, 3},                  // around the ends
        {27, 0, 2, 2}, {65, 0, 2, 2},                  // keys that move nothing
    };
    for (const Caso& c : casos)
        EXPECT_EQ(f.MueveFoco(c.tecla, c.shift, puede, c.desde), c.hacia) << c.tecla << " desde " << c.desde;
    // With no other position able to take the focus, the search comes full circle and stays at 0
    // instead of looping on.
    EXPECT_EQ(f.MueveFoco(13, 0, std::vector<bool>{true, false}, 0), 0);

    std::vector<TextBox> c = cajas();
    c[1].Enabled = false;
    c[2].Visible = false;
    // The overload taking boxes derives the flags itself: the disabled box 1 and the hidden box 2
    // are both passed over, which leaves 3.
    EXPECT_EQ(f.MueveFoco(13, 0, c, 0), 3);
}

TEST(ClsCamposForm, TheKeyFilterFollowsTheKindOfData)
{
    ClsCamposForm f;
    struct Caso { TipoDato tipo; char tecla; bool pasa; };
    const Caso casos[] = {
        {TipoDato::Entero, '7', true},  {TipoDato::Entero, '/', false}, {TipoDato::Entero, 'a', false},
        {TipoDato::Entero, '-', false}, {TipoDato::Fecha, '3', true},   {TipoDato::Fecha, '/', true},
        {TipoDato::Fecha, '-', false},  {TipoDato::Decimal, ',', true}, {TipoDato::Decimal, '-', true},
        {TipoDato::Decimal, 'e', false}, {TipoDato::Texto, '\'', true},
    };
    for (const Caso& c : casos) {
        TextBox caja;
        caja.Tipo = c.tipo;
        int tecla = c.tecla;
        // The key is passed by reference and set to 0 when refused, so a key that passes must come
        // out unchanged.
        f.FiltraTecla(caja, tecla);
        EXPECT_EQ(tecla, c.pasa ? c.tecla : 0) << c.tecla;
    }
    TextBox numero;
    numero.Tipo = TipoDato::Entero;
    // These codes are not digits, yet they must get through even the strictest kind, or the field
    // could not be edited or left.
    for (int control : {8, 13, 27}) {
        int tecla = control;
        f.FiltraTecla(numero, tecla);
        EXPECT_EQ(tecla, control);
    }
}

TEST(ClsCamposForm, ANewDocumentEmptiesTheArrayAndTakesTheKindsOfTheColumns)
{
    ClsCamposForm f;
    std::vector<TextBox> c = cajas();
    // Renaming one box takes it out of the array, so its "x" must survive; the other boxes are
    // matched by name in any case.
    c[3].Name = "txtOtros";
    f.LimpiaCampos(c, "TXTFIELDS");
    EXPECT_EQ(c[0].Text, "");
    EXPECT_EQ(c[2].Text, "");
    EXPECT_EQ(c[3].Text, "x");

    // Box 2 is given a kind beforehand, so the check below shows that a box without a listed
    // column is set back to text and not merely left alone.
    c[2].Tipo = TipoDato::Fecha;
    // Columns pair with boxes by name and not by position: the list has three entries for four
    // boxes, and "Importe" reaches box 3.
    f.ConfiguraCampos(c, {{"IDINSERT", TipoDato::Entero}, {"fechacarga", TipoDato::Fecha}, {"Importe", TipoDato::Decimal}});
    EXPECT_EQ(c[0].Tipo, TipoDato::Entero);
    EXPECT_EQ(c[1].Tipo, TipoDato::Fecha);
    EXPECT_EQ(c[2].Tipo, TipoDato::Texto);   // no column of the table
    EXPECT_EQ(c[3].Tipo, TipoDato::Decimal);
    EXPECT_EQ(c[0].BackColor, 0xFFFFFFu);
}

} // namespace
} // namespace kvo
