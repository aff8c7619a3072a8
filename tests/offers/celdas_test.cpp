// The rules of the article cells on the demo database: quantities, the article code (filled and
// priced from the master) and the offer and markup, which recompute each other.
#include "ArticulosFixture.h"
#include "support/LocaleScope.h"
#include "totals/TotalsText.h"

namespace kvo::test {
namespace {

class Celdas : public ArticulosFixture {
protected:
    // Validates `texto` as the editor on the current cell of column `col` would.
    bool valida(int row, int col, const std::string& texto)
    {
        va(row, col);
        w_->TextPropiedades(w_->TxtEdit, col);
        w_->TxtEdit.Text = texto;
        w_->CampoValida(w_->TxtEdit, true);
        return !w_->mHayError;
    }
    std::string filaDesde(int row, int desde, int hasta)
    {
        std::string s;
        for (int c = desde; c <= hasta; ++c)
            s += g().TextMatrix(row, c) + "|";
        return s;
    }
};

TEST_F(Celdas, QuantitiesMustBeNumbersNotBelowZero)
{
    arranca();
    abre("2");
    struct Caso {
        const char* texto;
        const char* mensaje;   // nullptr: passes
    };
    const Caso casos[] = {{"0", nullptr}, {"", nullptr}, {"12,5", nullptr}, {"-1", "La cantidad no puede ser menor a 0."},
                          {"abc", "Debe Ingresar un Valor Numérico."}};
    for (const Caso& c : casos) {
        if (c.mensaje)
            user_->expectMessage(c.mensaje);
        EXPECT_EQ(valida(1, 11, c.texto), c.mensaje == nullptr) << c.texto;
    }
    EXPECT_EQ(user_->shown().back().title, "Aviso al operador...");
}

// A quantity column is stored into the field of the unit it shows, whatever the Insert opened
// before showed there.
TEST_F(Celdas, AQuantityColumnsFieldIsThatOfTheUnitItShows)
{
    arranca();
    abre("2");
    w_->TextPropiedades(w_->TxtEdit, 10);
    EXPECT_EQ(w_->TxtEdit.DataField, "CANTIDAD1");
    exec("UPDATE V_MV_VOLANDA_UNEG SET UNegocio = '2' WHERE IdInsert = 2");
    abre("2");
    w_->TextPropiedades(w_->TxtEdit, 10);
    EXPECT_EQ(w_->TxtEdit.DataField, "CANTIDAD2");
    EXPECT_EQ(w_->TxtEdit.Tag, "CANTIDAD");
    w_->TextPropiedades(w_->TxtEdit, 11);
    EXPECT_EQ(w_->TxtEdit.DataField, "");
    w_->TextPropiedades(w_->TxtEdit, 1);
    EXPECT_EQ(w_->TxtEdit.DataField, "IDARTICULO");
    EXPECT_EQ(w_->TxtEdit.Tag, "v_ma_articulos");
}

// A value past what the totals can carry is refused, saying the limit, and the stored line and its
// cells stay as they were; at the limit it is taken.
TEST_F(Celdas, AmountsPastTheirLimitAreRefusedSayingItAndLeaveTheLineAsStored)
{
    arranca();
    abre("2");
    const std::string id = g().TextMatrix(1, g().Cols() - 1);
    auto guardado = [&] {
        const auto f = todasLasFilas("SELECT PrecioOferta, MupActual, Cantidad1 FROM V_MV_VOLANDA WHERE ID = " + id).at(0);
        return f.at(0).toText() + "|" + f.at(1).toText() + "|" + f.at(2).toText();
    };
    struct Caso {
        int col;
        const char* texto;
        const char* mensaje;   // nullptr: taken
    };
    const Caso casos[] = {
        {10, "7790001234567", "La cantidad no puede ser mayor a 999999."},
        {10, "1000000", "La cantidad no puede ser mayor a 999999."},
        {8, "100000000", "La oferta no puede ser mayor a 99999999."},
        {9, "922337203685477", "El markup no puede ser mayor a 999999."},
        {9, "99999999999999999999", "El valor 99999999999999999999 es demasiado grande para la columna."},
        {10, "99999999999999999999", "El valor 99999999999999999999 es demasiado grande para la columna."},
        {10, "999999", nullptr},
        {8, "99999999", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string antes = guardado();
        const std::string celdas = filaDesde(1, 8, 10);
        if (c.mensaje)
            user_->expectMessage(c.mensaje);
        escribe(1, c.col, c.texto);
        EXPECT_EQ(w_->mHayError, c.mensaje != nullptr);
        if (c.mensaje) {
            EXPECT_EQ(user_->shown().back().text, c.mensaje);
            EXPECT_EQ(guardado(), antes);
            EXPECT_EQ(filaDesde(1, 8, 10), celdas) << "the cells show what is stored";
            int esc = keys::Escape;
            w_->txtEditKeyDown(esc, 0);
        } else {
            EXPECT_NE(guardado(), antes);
        }
    }
    // A markup within its limit whose offer over the line's cost is not: refused too, both cells kept.
    const char* const grande = "El markup 999999 da una oferta mayor a 99999999: no se tomó.";
    for (const char* costo : {"20000", "90000000000000"}) {   // the second's offer is past an amount's range
        SCOPED_TRACE(costo);
        g().setTextMatrix(1, 5, costo);
        const std::string antes = guardado();
        const std::string celdas = filaDesde(1, 8, 9);
        user_->expectMessage(grande);
        escribe(1, 9, "999999");
        EXPECT_TRUE(w_->mHayError);
        EXPECT_EQ(user_->shown().back().text, grande);
        EXPECT_EQ(guardado(), antes);
        EXPECT_EQ(filaDesde(1, 8, 9), celdas);
        int esc = keys::Escape;
        w_->txtEditKeyDown(esc, 0);
    }
    EXPECT_TRUE(user_->allAnswered());
}

// A check that fails on an error (here the article decimals configured as no number of decimals)
// took no value: whatever the answer to the error's box, the offer and markup stay as stored.
TEST_F(Celdas, AValueWhoseCheckFailedIsNotStoredWhateverTheAnswerToTheErrorBox)
{
    arranca();
    abre("2");
    const std::string id = g().TextMatrix(1, g().Cols() - 1);
    const std::string antes = columna("PrecioOferta", id).toText() + "|" + columna("MupActual", id).toText();
    w_->mDecimalesArticulos = Amount::fromInt(-5);
    for (const int respuesta : {mb::Ignore, mb::Abort}) {
        SCOPED_TRACE(respuesta);
        user_->expectMessage("", respuesta);
        escribe(1, 9, "25");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(w_->mHayError);
        EXPECT_EQ(columna("PrecioOferta", id).toText() + "|" + columna("MupActual", id).toText(), antes);
        int esc = keys::Escape;
        w_->txtEditKeyDown(esc, 0);
    }
}

TEST_F(Celdas, AnUnknownOrLentOutCodeEmptiesTheArticleCells)
{
    arranca();
    abre("2");
    for (const char* codigo : {"999999", "100010"}) {
        const int r = lineaNueva();
        for (int c = 1; c <= 9; ++c)
            g().setTextMatrix(r, c, "x");
        user_->expectMessage("Articulo inexistente");
        EXPECT_FALSE(valida(r, 1, codigo)) << codigo;
        EXPECT_EQ(filaDesde(r, 1, 9), "|||||||x|x|") << codigo;
    }
}

// The figures as a workstation with a decimal point shows them.
TEST_F(Celdas, AKnownArticleFillsAndPricesItsRowAlsoAboveTheLast)
{
    LocaleScope point(LocaleSettings{});
    arranca();
    abre("2");
    const int nueva = lineaNueva();
    lineaNueva();
    EXPECT_TRUE(valida(nueva, 1, "100009"));
    // Minorista with VAT included: the previous markup is the list price's, net of VAT, over the cost.
    EXPECT_EQ(filaDesde(nueva, 1, 5), "100009|Aceite de oliva extra virgen Altos del Valle 500 ml|500 ml|"
              + sqltext::trim(scalar("SELECT DESCRIPCION FROM V_TA_TIPOARTICULO WHERE IDTIPO = '14'").toText()) + "|5043.01|");
    std::string lista = "0001";
    const Amount precio = w_->BuscaPrecioEnGrupo("100009", lista);
    EXPECT_EQ(g().TextMatrix(nueva, 6), plainText(precio));
    EXPECT_EQ(g().TextMatrix(nueva, 7),
              plainText(w_->CalPorcUtilidad(Amount::parse("5043.01").value(), {}, precio, true, true, false, 21)));
    EXPECT_EQ(id(nueva), "") << "no key until the line is stored";
}

TEST_F(Celdas, ACodeAlreadyOnThePageIsRefusedAndTheRowKept)
{
    arranca();
    abre("2");
    const int r = lineaNueva();
    user_->expectMessage("Articulo duplicado en la carga");
    EXPECT_FALSE(valida(r, 1, " 100006"));
    EXPECT_EQ(filaDesde(r, 1, 9), "|||||||||");
}

TEST_F(Celdas, WithAGroupTheFirstPositivePriceOfItsListsIsTaken)
{
    arranca();
    w_->seleccionaLista(static_cast<int>(w_->dpdLista.items.size()) - 1);   // SUCURSALES
    ASSERT_NE(w_->dpdLista.Text().find("||||"), std::string::npos);
    nuevoInsert();
    const int r = lineaNueva();
    ASSERT_TRUE(valida(r, 1, "100003"));
    std::string grupo = "||||";
    EXPECT_EQ(g().TextMatrix(r, 6), plainText(w_->BuscaPrecioEnGrupo("100003", grupo)));
    EXPECT_GT(w_->BuscaPrecioEnGrupo("100003", grupo), Amount());
}

// The figures as a workstation with a decimal point shows them.
TEST_F(Celdas, TheOfferAndTheMarkupRecomputeEachOther)
{
    LocaleScope point(LocaleSettings{});
    arranca();
    abre("2");
    const int r = fila("100002");
    ASSERT_GT(r, 0);
    g().setTextMatrix(r, 5, "100");
    ASSERT_TRUE(valida(r, 8, "242"));
    EXPECT_EQ(g().TextMatrix(r, 8), "242");
    EXPECT_EQ(g().TextMatrix(r, 9), "100") << "242 with VAT is 200 net, twice the cost";
    ASSERT_TRUE(valida(r, 9, "50"));
    EXPECT_EQ(g().TextMatrix(r, 9), "50");
    EXPECT_EQ(g().TextMatrix(r, 8), "181.5") << "150 net, with the list's VAT";

    user_->expectMessage("Se requiere un valor numerico, Campo: PrecioOferta");
    EXPECT_FALSE(valida(r, 8, "doce"));
    EXPECT_EQ(g().TextMatrix(r, 8), "181.5");
    EXPECT_EQ(g().TextMatrix(r, 9), "50");

    // A row whose code was emptied finds no article: nothing written, no failure.
    g().setTextMatrix(r, 1, "");
    EXPECT_TRUE(valida(r, 8, "99"));
    EXPECT_EQ(g().TextMatrix(r, 8), "181.5");
}

// On a line without its code the last of the offer and the markup typed is the one that stands: the
// code brings the cost and the other follows from it. At a cost of 1000 in Minorista (VAT included)
// an offer of 1815 is 1500 net, 50 % over the cost; a markup of 20 % is 1200 net, 1452.
TEST_F(Celdas, OfTheOfferAndMarkupTypedBeforeTheCodeTheLastStands)
{
    exec("UPDATE V_MA_ARTICULOS SET COSTO = 1000 WHERE IDARTICULO IN ('100001', '100002', '100003', '100004')");
    const struct {
        const char* nombre;
        const char* articulo;
        std::vector<std::pair<int, const char*>> tecleado;   // column, text, in order
        const char* oferta;
        const char* markup;
    } casos[] = {
        {"the offer", "100001", {{8, "1815"}}, "1815", "50"},
        {"the markup", "100002", {{9, "20"}}, "1452", "20"},
        {"the offer, then the markup", "100003", {{8, "1815"}, {9, "20"}}, "1452", "20"},
        {"the markup, then the offer", "100004", {{9, "20"}, {8, "1815"}}, "1815", "50"},
    };
    arranca();
    nuevoInsert();
    ASSERT_TRUE(w_->ChkConIVa);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int r = lineaNueva();
        for (const auto& [col, texto] : c.tecleado)
            escribe(r, col, texto);
        EXPECT_EQ(g().TextMatrix(r, c.tecleado.back().first == 8 ? 9 : 8), "") << "the other waits for the code";
        escribe(r, 1, c.articulo);
        EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(r, 8)), *Amount::parse(c.oferta));
        EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(r, 9)), *Amount::parse(c.markup));
    }
    EXPECT_TRUE(user_->allAnswered());
}

// An offer typed before the code is marked up over its price net of the article's own VAT once the
// code comes, and so is one typed after it: at a cost of 2000 in Minorista (VAT included) each of
// these offers is 3000 net, 50 %.
TEST_F(Celdas, AnOfferTypedBeforeTheCodeIsNetOfTheArticlesOwnVat)
{
    exec("UPDATE V_MA_ARTICULOS SET COSTO = 2000 WHERE IDARTICULO IN ('100001', '100003', '100013')");
    exec("UPDATE V_MA_ARTICULOS SET EXENTO = 1 WHERE IDARTICULO = '100003'");
    const struct {
        const char* articulo;
        const char* oferta;
    } casos[] = {
        {"100001", "3630"},   // 21 %
        {"100013", "3315"},   // 10.5 %
        {"100003", "3000"},   // exempt, though its rate says 21 %
    };
    arranca();
    for (const bool codigoAntes : {false, true}) {
        std::string nuevo = "NUEVO";
        w_->Vorbex1_click(nuevo);
        nuevoInsert();
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.articulo) + (codigoAntes ? ", code first" : ", offer first"));
            const int r = lineaNueva();
            if (codigoAntes)
                escribe(r, 1, c.articulo);
            escribe(r, 8, c.oferta);
            if (!codigoAntes)
                escribe(r, 1, c.articulo);
            EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(r, 9)), Amount::fromInt(50));
        }
    }
}

// An offer typed under a decimal comma is stored as meant, the keypad's point included; a text that
// is no number is refused and stores nothing.
TEST_F(Celdas, TheOfferTypedUnderADecimalCommaIsStoredAsMeant)
{
    LocaleScope argentina(argentineLocale());
    arranca();
    abre("2");
    const int r = fila("100002");
    ASSERT_GT(r, 0);
    const std::string linea = id(r);
    for (const auto& [texto, oferta] : {std::pair{"12,50", "12.5"}, {"12.50", "12.5"}, {"1.5", "1.5"},
                                        {"1.234,5", "1234.5"}, {"1.234", "1234"}}) {
        escribe(r, 8, texto);
        EXPECT_EQ(columna("PrecioOferta", linea).toAmount(), *Amount::parse(oferta)) << texto;
    }
    user_->expectMessage("Se requiere un valor numerico, Campo: PrecioOferta");
    escribe(r, 8, "12,5.3");
    EXPECT_EQ(columna("PrecioOferta", linea).toAmount(), *Amount::parse("1234")) << "nothing stored";
}

} // namespace
} // namespace kvo::test
