// A line whose offer a finalisation cut short already published keeps its article and its Insert
// while the offer stands in the price lists: no statement moves it off them (the offer would stand
// with no line that a later finalisation completes), and the window puts its code back when
// another is typed over it. What the next finalisation rewrites anyway (the offer, the dates, the
// quantities) still changes.
#include "VentanaInsertFixture.h"
#include <functional>

namespace kvo::test {
namespace {

namespace col = edicion::col;

class LineaPublicada : public VentanaInsert {
protected:
    // Every row of Inserts 2 and 3 (lines and units rows) and of the price rows under an Insert.
    std::string filas()
    {
        std::string texto;
        for (const char* sql : {"SELECT * FROM V_MV_VOLANDA WHERE IDInsert IN (2, 3, 9) ORDER BY ID",
                                "SELECT * FROM V_MV_VOLANDA_UNEG ORDER BY IdInsert",
                                "SELECT * FROM V_MA_PRECIOS WHERE IDINSERT IS NOT NULL ORDER BY IDLISTA, IDARTICULO"}) {
            for (const auto& fila : todasLasFilas(sql))
                for (const Variant& v : fila)
                    texto += v.toText() + "|";
            texto += "#";
        }
        return texto;
    }
    // What a cut-short finalisation of Insert 2 into Minorista leaves: the offer of 100006.
    void publica100006()
    {
        exec("UPDATE V_MA_PRECIOS SET IDINSERT = 2, PRECIO5 = 1 WHERE IDLISTA = '0001' AND IDARTICULO = '100006'");
    }
};

TEST_F(LineaPublicada, NoStatementMovesAPublishedLineOffItsArticleOrItsInsert)
{
    publica100006();
    const std::string antes = filas();
    const char* const linea = " WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100006'";
    const std::string refusados[] = {
        std::string("UPDATE V_MV_VOLANDA SET IdArticulo = '100009'") + linea,
        std::string("UPDATE V_MV_VOLANDA SET IdArticulo = '100009', PrecioOferta = 1") + linea,
        std::string("UPDATE V_MV_VOLANDA SET IdArticulo = NULL") + linea,
        std::string("UPDATE V_MV_VOLANDA SET IdArticulo = ''") + linea,
        std::string("UPDATE V_MV_VOLANDA SET IdArticulo = '1000066'") + linea,
        std::string("UPDATE V_MV_VOLANDA SET IDInsert = 3") + linea,
        std::string("UPDATE V_MV_VOLANDA SET IDInsert = 9") + linea,
        "UPDATE V_MV_VOLANDA SET IDInsert = 9 WHERE IDInsert = 2",
        "UPDATE V_MV_VOLANDA SET IdArticulo = TRIM(IdArticulo) || 'X' WHERE IDInsert = 2",
        // One statement for the Insert's lines is refused whole: the unpublished ones stay too.
        "UPDATE V_MV_VOLANDA SET IDInsert = 9, PrecioOferta = 1 WHERE IDInsert IN (2, 3)",
        // Nor is its offer left at 0 or unknown: the next finalisation would leave it out.
        std::string("UPDATE V_MV_VOLANDA SET PrecioOferta = 0") + linea,
        std::string("UPDATE V_MV_VOLANDA SET PrecioOferta = -1") + linea,
        std::string("UPDATE V_MV_VOLANDA SET PrecioOferta = NULL, MupActual = 5") + linea,
        "UPDATE V_MV_VOLANDA SET PrecioOferta = 0 WHERE IDInsert = 2",
    };
    for (const std::string& sql : refusados) {
        EXPECT_FALSE(toma(sql)) << sql;
        EXPECT_EQ(filas(), antes) << sql;
    }
    // What the next finalisation rewrites, a code naming the same article, the Insert's other lines
    // and a line whose article's offer is another Insert's all change as always.
    const std::string tomados[] = {
        std::string("UPDATE V_MV_VOLANDA SET PrecioOferta = 1, MupActual = 2, Cantidad1 = 3") + linea,
        "UPDATE V_MV_VOLANDA SET VigenciaDesde = '2026-12-16', VigenciaHasta = '2027-01-05' WHERE IDInsert = 2",
        "UPDATE V_MV_VOLANDA SET IdLista = '0001', Grupo = NULL, Observaciones = 'x' WHERE IDInsert = 2",
        std::string("UPDATE V_MV_VOLANDA SET IdArticulo = '100006', IDInsert = 2") + linea,
        std::string("UPDATE V_MV_VOLANDA SET IdArticulo = '100006  '") + linea,
        "UPDATE V_MV_VOLANDA SET IdArticulo = '100009' WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100007'",
        "UPDATE V_MV_VOLANDA SET IDInsert = 9 WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100002'",
        "UPDATE V_MV_VOLANDA SET IdArticulo = '100011' WHERE IDInsert = 3 AND TRIM(IdArticulo) = '100001'",
        "UPDATE V_MV_VOLANDA SET PrecioOferta = 0 WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100007'",
        "UPDATE V_MV_VOLANDA SET PrecioOferta = NULL WHERE IDInsert = 3",
    };
    for (const std::string& sql : tomados)
        EXPECT_TRUE(toma(sql)) << sql;
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100006' AND PrecioOferta = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 9 AND TRIM(IdArticulo) = '100002'"), 1);
    // Once the offer is withdrawn from the lists, the line is free again.
    exec("UPDATE V_MA_PRECIOS SET IDINSERT = NULL WHERE IDINSERT = 2");
    EXPECT_TRUE(toma(std::string("UPDATE V_MV_VOLANDA SET IdArticulo = '100012'") + linea));
}

// The clerk types another code over the code of 100006 in Insert 2, whose offer is published (the
// code cell of a stored line takes typing when it shows no code): the window says, naming the
// article, that its offer is published and that finalising completes it, writes nothing, and the
// cell shows 100006 again however it is left. A line whose offer is not published takes the code.
TEST_F(LineaPublicada, TypingAnotherCodeOverAPublishedLinePutsItsCodeBack)
{
    publica100006();
    // 100007's offer stands published, but under another Insert: it binds no line of this one.
    exec("UPDATE V_MA_PRECIOS SET IDINSERT = 3, PRECIO5 = 1 WHERE IDLISTA = '0001' AND IDARTICULO = '100007'");
    user_->expectMessage("La finalización del Insert 00000002 no terminó: 1 articulo ya tiene su oferta publicada");
    abreInsert("2");
    ASSERT_TRUE(user_->allAnswered());
    const std::string antes = filas();
    const std::string aviso = "No se cambió el articulo 100006: su oferta ya está publicada en las listas de precios."
                              "\r\nFinalice el Insert 00000002 para completar la publicación.";
    struct Salida {
        const char* como;
        bool avisa;
        std::function<void()> sale;
    };
    const Salida salidas[] = {
        {"Enter", true, [&] { QTest::keyClick(&editor(), Qt::Key_Return); }},
        {"Tab", true, [&] { QTest::keyClick(&editor(), Qt::Key_Tab); }},
        {"un clic en otra celda", true,
         [&] { QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(filaDe("100002"), col::Descripcion)); }},
        {"Escape", false, [&] { QTest::keyClick(&editor(), Qt::Key_Escape); }},
    };
    for (const Salida& s : salidas) {
        SCOPED_TRACE(s.como);
        const int r = filaDe("100006");
        ASSERT_GT(r, 0);
        celdas().setTextMatrix(r, col::Articulo, "");
        clic(r, col::Articulo);
        QTest::keyClicks(&vista(), "1");
        espera();
        ASSERT_TRUE(editor().isVisible());
        QTest::keyClicks(&editor(), "00009");
        const size_t vistos = user_->shown().size();
        if (s.avisa)
            user_->expectMessage(aviso);
        s.sale();
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().size(), vistos + (s.avisa ? 1 : 0)) << "one box";
        EXPECT_FALSE(editor().isVisible());
        if (std::string(s.como) != "un clic en otra celda")
            EXPECT_TRUE(celdas().Row() == r && celdas().Col() == col::Articulo) << "the cursor stays on the code";
        EXPECT_EQ(sqltext::trim(celdas().TextMatrix(r, col::Articulo)), "100006");
        EXPECT_EQ(sqltext::trim(celdas().TextMatrix(r, col::Descripcion)), "Aceite de girasol Campo Sur 1,5 L");
        EXPECT_EQ(filas(), antes);
    }

    // Escape gives a cell back only its own stored text: an offer cell shown empty stays so.
    const int otra = filaDe("100002");
    celdas().setTextMatrix(otra, col::PrecioOferta, "");
    clic(otra, col::PrecioOferta);
    QTest::keyClicks(&vista(), "5");
    espera();
    ASSERT_TRUE(editor().isVisible());
    tecla(&editor(), Qt::Key_Escape);
    EXPECT_EQ(celdas().TextMatrix(otra, col::PrecioOferta), "");
    EXPECT_EQ(filas(), antes);

    // Its own code typed again is no other article: taken, with no box.
    const int suya = filaDe("100006");
    celdas().setTextMatrix(suya, col::Articulo, "");
    escribe(suya, col::Articulo, "100006");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(sqltext::trim(celdas().TextMatrix(suya, col::Articulo)), "100006");
    EXPECT_EQ(filas(), antes);

    // The Insert's line of 100007, whose offer is not published under it, takes the new code.
    const int r = filaDe("100007");
    celdas().setTextMatrix(r, col::Articulo, "");
    escribe(r, col::Articulo, "100009");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100009'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100007'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND TRIM(IdArticulo) = '100006'"), 1);
}

// An offer published by an unfinished finalisation is not left at 0 or unknown: typed 0, the offer
// cell is refused naming the article; Completar copying 0 over lines of which two are published
// says so once, naming the first, and leaves both as they were.
TEST_F(LineaPublicada, APublishedOfferIsNotLeftAtZero)
{
    publica100006();
    exec("UPDATE V_MA_PRECIOS SET IDINSERT = 2, PRECIO5 = 1 WHERE IDLISTA = '0001' AND IDARTICULO = '100002'");
    user_->expectMessage("La finalización del Insert 00000002 no terminó: 2 articulos ya tienen su oferta publicada");
    abreInsert("2");
    const std::string antes = filas();
    const auto aviso = [](const char* articulo) {
        return std::string("La oferta del articulo ") + articulo + " ya está publicada en las listas de precios: no puede "
               "quedar en 0 ni sin informar.\r\nFinalice el Insert 00000002 para completar la publicación.";
    };
    user_->expectMessage(aviso("100006"));
    escribe(filaDe("100006"), col::PrecioOferta, "0");
    tecla(&editor(), Qt::Key_Escape);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas(), antes);
    // A markup of -100 gives an offer of 0.
    user_->expectMessage(aviso("100006"));
    escribe(filaDe("100006"), col::MupActual, "-100");
    tecla(&editor(), Qt::Key_Escape);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas(), antes);
    // Without its cost (waiting for a quotation) a markup leaves the offer unknown.
    celdas().setTextMatrix(filaDe("100006"), col::Costo, "");
    user_->expectMessage(aviso("100006"));
    escribe(filaDe("100006"), col::MupActual, "10");
    tecla(&editor(), Qt::Key_Escape);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas(), antes);

    // 0 typed on 100007, then copied up over 100006 and 100002.
    escribe(filaDe("100007"), col::PrecioOferta, "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND PrecioOferta = 0"), 1);
    const std::string conCero = filas();
    const std::string oferta100006 = celdas().TextMatrix(filaDe("100006"), col::PrecioOferta);
    const std::string markup100006 = celdas().TextMatrix(filaDe("100006"), col::MupActual);
    clic(filaDe("100007"), col::PrecioOferta);
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(filaDe("100002"), col::PrecioOferta));
    espera();
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage(aviso("100002"));
    user_->expectMessage("Proceso Finalizado");
    const size_t vistos = user_->shown().size();
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().size(), vistos + 3) << "one box for both published lines";
    EXPECT_EQ(filas(), conCero);
    EXPECT_EQ(celdas().TextMatrix(filaDe("100006"), col::PrecioOferta), oferta100006) << "the cell shows what is stored";
    EXPECT_EQ(celdas().TextMatrix(filaDe("100006"), col::MupActual), markup100006) << "and so does its markup";
}

} // namespace
} // namespace kvo::test
