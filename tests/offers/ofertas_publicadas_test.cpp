// An Insert whose finalisation was cut short: some of its offers stand published in the price lists
// under its number. Neither Borrar nor deleting lines leaves such an offer without the line a later
// finalisation completes; the load button rewrites the units row of an Insert without lines only.
#include "ArticulosFixture.h"

namespace kvo::test {
namespace {

class OfertasPublicadas : public ArticulosFixture {
protected:
    // Every row of Insert 2 (its lines and its units row) and of the price rows under it, as text.
    std::string filas2()
    {
        std::string texto;
        for (const char* sql : {"SELECT * FROM V_MV_VOLANDA WHERE IDInsert = 2 ORDER BY ID",
                                "SELECT * FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 2",
                                "SELECT * FROM V_MA_PRECIOS WHERE IDINSERT = 2 ORDER BY IDLISTA, IDARTICULO"}) {
            for (const auto& fila : todasLasFilas(sql))
                for (const Variant& v : fila)
                    texto += v.toText() + "|";
            texto += "#";
        }
        return texto;
    }
    // What a cut-short finalisation of Insert 2 into Minorista leaves: the offers of `articulos`.
    void publica(std::initializer_list<const char*> articulos)
    {
        for (const char* a : articulos)
            exec(std::string("UPDATE V_MA_PRECIOS SET IDINSERT = 2, PRECIO5 = 1 WHERE IDLISTA = '0001' AND IDARTICULO = '")
                 + a + "'");
    }
    void selecciona(int desde, int hasta)
    {
        g().setRow(desde);
        g().setRowSel(hasta);
    }
    void suprime()
    {
        int tecla = keys::Delete;
        w_->MSFlexGridKeyDown(tecla, 0);
    }
};

// Borrar on an Insert with offers published says how many and that finalising completes it, and
// deletes nothing; the database refuses the deletion of such a line whoever deletes it.
TEST_F(OfertasPublicadas, BorrarKeepsAnInsertWithPublishedOffers)
{
    struct Caso {
        std::initializer_list<const char*> publicados;
        const char* aviso;
    };
    const Caso casos[] = {
        {{"100006"}, "No puede eliminar el Insert 00000002: la oferta de 1 articulo ya está publicada en las listas de "
                     "precios.\r\nFinalice el Insert 00000002 para completar la publicación."},
        {{"100002"}, "No puede eliminar el Insert 00000002: las ofertas de 2 articulos ya están publicadas en "
                               "las listas de precios.\r\nFinalice el Insert 00000002 para completar la publicación."},
    };
    arranca();
    abre("2");
    ASSERT_TRUE(w_->mModificar);
    for (const Caso& c : casos) {
        publica(c.publicados);
        const std::string antes = filas2();
        user_->expectMessage(c.aviso);
        std::string borrar = "BORRAR";
        w_->Vorbex1_click(borrar);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().back().text, c.aviso);
        EXPECT_EQ(filas2(), antes);
        EXPECT_EQ(reserva(2).toText(), propietario()) << "still held: it stays open in the window";
    }
    // Another program's deletion is refused by the database, all of it.
    const std::string antes = filas2();
    EXPECT_ANY_THROW(exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 2"));
    EXPECT_ANY_THROW(exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100002'"));
    EXPECT_EQ(filas2(), antes);
    exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100007'");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2"), 2);
    // The same article published under another Insert keeps no line of this one.
    exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 3 AND TRIM(IdArticulo) = '100001'");
}

// Deleting lines: a selection with a published line deletes none of it and names the article;
// lines whose offer is not published go as always.
TEST_F(OfertasPublicadas, ALineWhoseOfferIsPublishedIsNotDeleted)
{
    publica({"100006"});
    arranca();
    user_->expectMessage("La finalización del Insert 00000002 no terminó: 1 articulo ya tiene su oferta publicada");
    abre("2");
    ASSERT_EQ(g().Rows(), 4);
    const std::string antes = filas2();
    const char* aviso = "No se eliminó ninguna línea: la oferta del articulo 100006 ya está publicada en las listas de "
                        "precios.\r\nFinalice el Insert 00000002 para completar la publicación.";
    user_->expectMessage(aviso);
    selecciona(1, 3);
    suprime();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().text, aviso);
    EXPECT_EQ(filas2(), antes);
    EXPECT_FALSE(w_->ocupada());

    selecciona(3, 3);
    suprime();
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100006'"), 1);
    EXPECT_EQ(g().Rows(), 3);
}

// The load button on a stored Insert with lines keeps its units row as its lines were entered
// under; on one saved before any line it writes the header's units.
TEST_F(OfertasPublicadas, TheLoadButtonRewritesTheUnitsOfAnInsertWithoutLinesOnly)
{
    exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (7, '0001', '1')");
    struct Caso {
        const char* numero;
        const char* unidades;   // the row after the load
    };
    for (const Caso& c : {Caso{"2", "1,2"}, Caso{"7", "2"}}) {
        SCOPED_TRACE(c.numero);
        arranca();
        abre(c.numero);
        ASSERT_TRUE(w_->mModificar);
        completaEncabezado("15/12/2026", "31/12/2026", "2");
        w_->cmdFiltrar_Click();
        EXPECT_EQ(scalar(std::string("SELECT IdLista || '/' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = ") + c.numero)
                      .toText(),
                  std::string("0001/") + c.unidades);
    }
}

} // namespace
} // namespace kvo::test
