// What the code of a line brings in the Insert window when its prices are not plain pesos of a
// list: a group whose lists include VAT, and an article kept in dollars on a day without the
// dollar's quotation.
#include "GuardasFinalizada.h"
#include "ArticulosFixture.h"
#include "BorradaAlEscribir.h"
#include "support/SentenciasContadas.h"
#include "app/SharedObjects.h"
#include "offers/ItemLista.h"
#include "data/SqlText.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "platform/DateTime.h"
#include <sqlite3.h>

namespace kvo::test {
namespace {

class PrecioLineaVentana : public ArticulosFixture {
protected:
    // Chooses the group in the list combo as the user does.
    void eligeGrupo(const std::string& grupo)
    {
        const std::vector<std::string>& items = w_->dpdLista.items;
        for (size_t i = 0; i < items.size(); ++i)
            if (itemlista::tipo(items[i]) == itemlista::Tipo::Grupo && itemlista::nombreGrupo(items[i]) == grupo) {
                w_->seleccionaLista(static_cast<int>(i));
                return;
            }
        ADD_FAILURE() << "no group " << grupo;
    }
    Amount celda(int r, int c) { return gFunciones->TextoAMoneda(g().TextMatrix(r, c)); }
    static Amount monto(const char* texto) { return Amount::parse(texto).value(); }
    static std::string dia(int desdeHoy) { return DateTime::now().datePart().addDays(desdeHoy).toDayFirst(); }
    void sinDolarHoy()
    {
        exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + dia(0) + "' AND FECHA_HORA < '" + dia(1) + "'");
    }
    // A new Insert for lists 1 and 2, from today to ten days on.
    void insertDeHoy()
    {
        completaEncabezado(dia(0), dia(10), "1,2");
        w_->cmdFiltrar_Click();
    }
    void dolarHoy(const char* cotizacion)
    {
        exec("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('" + dia(0) + " 23:59:59', " + cotizacion + ")");
    }
};

// SUCURSALES with both lists including VAT: an offer of 6000 on 100009 (cost 5043.01) is 4958.68
// without VAT, -1.6722 % over the cost and a margin of -84.33 a unit; taken as net it would show
// +18.98 % and +956.99.
TEST_F(PrecioLineaVentana, AGroupsPricesIncludeVatAsItsListsDo)
{
    exec("UPDATE V_MA_PRECIOSCAB SET CONIVA = 1 WHERE GRUPO = 'SUCURSALES'");
    exec("UPDATE V_MA_PRECIOS SET CONIVA = 1 WHERE GRUPO = 'SUCURSALES'");
    arranca();
    eligeGrupo("SUCURSALES");
    EXPECT_TRUE(w_->ChkConIVa) << "\"Precios con IVA Incluido\" as the group's lists";
    nuevoInsert();
    const int r = lineaNueva();
    escribe(r, 1, "100009");
    escribe(r, 8, "6000");
    escribe(r, 10, "2");
    EXPECT_EQ(celda(r, 9), monto("-1.6722"));
    EXPECT_EQ(columna("MupActual", id(r)).toAmount(), monto("-1.6722"));
    EXPECT_TRUE(columna("IdLista", id(r)).isNull());
    EXPECT_EQ(gFunciones->TextoAMoneda(w_->GridTotales.TextMatrix(1, 1)), monto("12000"));
    EXPECT_EQ(gFunciones->TextoAMoneda(w_->GridTotales.TextMatrix(2, 1)), monto("-168.66"));
    EXPECT_TRUE(user_->allAnswered());
}

// A group whose lists mix prices with and without VAT is taken with VAT (the lower markup and
// margin), and the user is told when it is chosen; lists that agree say nothing.
TEST_F(PrecioLineaVentana, AGroupMixingListsWithAndWithoutVatIsSaidWhenChosen)
{
    exec("UPDATE V_MA_PRECIOSCAB SET CONIVA = 1 WHERE IDLISTA = '0004'");
    arranca();
    user_->expectMessage("Las listas del grupo SUCURSALES no coinciden: algunas tienen los precios con IVA incluido y otras no.");
    eligeGrupo("SUCURSALES");
    ASSERT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().title, "Aviso al Usuario");
    EXPECT_TRUE(w_->ChkConIVa);

    exec("UPDATE V_MA_PRECIOSCAB SET CONIVA = 0 WHERE GRUPO = 'SUCURSALES'");
    const size_t avisos = user_->shown().size();
    eligeGrupo("SUCURSALES");
    EXPECT_FALSE(w_->ChkConIVa);
    EXPECT_EQ(user_->shown().size(), avisos);
}

// 900001 is kept in dollars (cost 6.40, 9.92 in Minorista). Without today's quotation its cost and
// price are unknown: the line shows and stores them empty, says why, and gets them once the
// quotation is there, when the Insert is opened again or finalised.
TEST_F(PrecioLineaVentana, AnArticleWithoutTheDaysQuotationWaitsForItAndStoresNoZeros)
{
    const std::string aviso = "Ultimo error: No hay cotización del día de Dólares estadounidenses: el costo y el precio "
                              "del articulo 900001 quedan sin informar hasta que se cargue.";
    for (const bool alFinalizar : {false, true}) {
        SCOPED_TRACE(alFinalizar ? "al finalizar" : "al abrirlo otra vez");
        sinDolarHoy();
        // The last round's Insert is left aside: its line would be warned of as in an open Insert.
        exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
        arranca();
        insertDeHoy();
        const int64_t n = w_->numeroInsert();
        const int r = lineaNueva();
        escribe(r, 1, "900001");
        EXPECT_EQ(w_->lblerror, aviso);
        for (int c : {5, 6, 7, 8, 9})
            EXPECT_EQ(g().TextMatrix(r, c), "") << c;
        escribe(r, 8, "10000");
        EXPECT_EQ(g().TextMatrix(r, 9), "") << "no markup over an unknown cost";
        escribe(r, 10, "3");
        ASSERT_FALSE(id(r).empty());
        for (const char* c : {"Costo", "Precio", "MupAnterior", "MupActual"})
            EXPECT_TRUE(columna(c, id(r)).isNull()) << c;
        EXPECT_EQ(columna("PrecioOferta", id(r)).toAmount(), monto("10000"));
        // Its margin is not known yet: the line is not counted as free of cost.
        EXPECT_EQ(gFunciones->TextoAMoneda(w_->GridTotales.TextMatrix(1, 1)), monto("30000"));
        EXPECT_EQ(gFunciones->TextoAMoneda(w_->GridTotales.TextMatrix(2, 1)), Amount());

        // A dollar is 1250 pesos today: 8000 of cost, 12400 of price, 12400 is 10247.93 without VAT.
        dolarHoy("1250");
        const std::string guardada = id(r);
        if (alFinalizar) {
            user_->expectMessage("¿Está seguro que desea Finalizar El Insert", mb::Yes);
            user_->expectMessage("Insert Finalizado Correctamente.");
            w_->ChkFinalizar = true;
            w_->ChkFinalizar_Click();
            EXPECT_TRUE(w_->lblFinalizadaVisible);
            EXPECT_EQ(scalar("SELECT PRECIO5 FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO = '900001'").toAmount(),
                      monto("8"));
        } else {
            arranca();
            abre(std::to_string(n));
        }
        const int f = fila("900001");
        ASSERT_GT(f, 0);
        EXPECT_EQ(celda(f, 5), monto("8000"));
        EXPECT_EQ(celda(f, 6), monto("12400"));
        EXPECT_EQ(celda(f, 7), monto("28.0991"));
        EXPECT_EQ(celda(f, 9), monto("3.3057"));
        const std::vector<std::pair<const char*, const char*>> guardados = {
            {"Costo", "8000"}, {"Precio", "12400"}, {"MupAnterior", "28.0991"}, {"PrecioOferta", "10000"}, {"MupActual", "3.3057"}};
        for (const auto& [c, valor] : guardados)
            EXPECT_EQ(columna(c, guardada).toAmount(), monto(valor)) << c;
        // 10000 is 8264.4628 without VAT: 264.4628 over the cost, three units.
        if (!alFinalizar)
            EXPECT_EQ(gFunciones->TextoAMoneda(w_->GridTotales.TextMatrix(2, 1)), monto("793.39"));
        EXPECT_TRUE(user_->allAnswered());
    }
}

// 100009 kept in pesos but priced in dollars in Minorista: without today's quotation the line has
// its cost and no price, and nothing typed for its offer. Opening the Insert again, with or without
// the quotation, gives it its price but no offer: none was typed, so finalising still refuses it.
TEST_F(PrecioLineaVentana, ALineWaitingForItsPriceGetsNoOfferItsUserNeverTyped)
{
    sinDolarHoy();
    exec("UPDATE V_MA_PRECIOS SET MONEDA = 2, PRECIO1 = 5, PRECIO2 = 5, PRECIO3 = 5, PRECIO4 = 5, PRECIO5 = 5 "
         "WHERE IDLISTA = '0001' AND IDARTICULO = '100009'");
    arranca();
    insertDeHoy();
    const int64_t n = w_->numeroInsert();
    const int r = lineaNueva();
    escribe(r, 1, "100009");
    EXPECT_EQ(celda(r, 5), monto("5043.01"));
    EXPECT_EQ(g().TextMatrix(r, 6), "") << "the price waits for the quotation";
    EXPECT_EQ(w_->lblerror, "Ultimo error: No hay cotización del día de Dólares estadounidenses: el costo y el precio "
                            "del articulo 100009 quedan sin informar hasta que se cargue.");
    escribe(r, 10, "3");
    const std::string guardada = id(r);
    ASSERT_FALSE(guardada.empty());
    EXPECT_TRUE(columna("Precio", guardada).isNull());
    // Its markup is the one stored with it: no offer gives none of -100 %.
    const std::string markup = columna("MupActual", guardada).toText();
    for (const char* cotizacion : {"", "1250"}) {
        SCOPED_TRACE(*cotizacion ? "with the quotation" : "still without it");
        if (*cotizacion)
            dolarHoy(cotizacion);
        arranca();
        abre(std::to_string(n));
        const int f = fila("100009");
        ASSERT_GT(f, 0);
        EXPECT_LE(columna("PrecioOferta", guardada).toAmount(), Amount()) << "no offer was typed";
        EXPECT_LE(celda(f, 8), Amount());
        EXPECT_EQ(columna("MupActual", guardada).toText(), markup);
    }
    EXPECT_EQ(columna("Precio", guardada).toAmount(), monto("6250"));
}

// 900001 (cost and price in dollars) typed with a quantity and nothing for its offer or markup on a
// day without the dollar's quotation: once the quotation is there, opening the Insert again gives
// the line its cost and price but no offer.
TEST_F(PrecioLineaVentana, ALineWaitingForItsCostGetsNoOfferItsUserNeverTyped)
{
    sinDolarHoy();
    exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
    arranca();
    insertDeHoy();
    const int64_t n = w_->numeroInsert();
    const int r = lineaNueva();
    escribe(r, 1, "900001");
    escribe(r, 10, "3");
    const std::string guardada = id(r);
    ASSERT_FALSE(guardada.empty());
    dolarHoy("1250");
    arranca();
    abre(std::to_string(n));
    EXPECT_EQ(columna("Costo", guardada).toAmount(), monto("8000"));
    EXPECT_LE(columna("PrecioOferta", guardada).toAmount(), Amount()) << "no offer was typed";
    EXPECT_LE(celda(fila("900001"), 8), Amount());
}

// With the group SUCURSALES chosen, 100009 priced in dollars in both its lists on a day without the
// dollar's quotation: its price waits for the quotation, as said, and is no 0.
TEST_F(PrecioLineaVentana, APriceInDollarsOfAGroupsListsWaitsForTheQuotation)
{
    sinDolarHoy();
    exec("UPDATE V_MA_PRECIOS SET MONEDA = 2, PRECIO1 = 5, PRECIO2 = 5, PRECIO3 = 5, PRECIO4 = 5, PRECIO5 = 5 "
         "WHERE IDLISTA IN ('0004', '0005') AND IDARTICULO = '100009'");
    arranca();
    eligeGrupo("SUCURSALES");
    insertDeHoy();
    const int r = lineaNueva();
    escribe(r, 1, "100009");
    EXPECT_EQ(celda(r, 5), monto("5043.01"));
    EXPECT_EQ(g().TextMatrix(r, 6), "") << "the price waits for the quotation";
    EXPECT_EQ(g().TextMatrix(r, 7), "");
    EXPECT_EQ(w_->lblerror, "Ultimo error: No hay cotización del día de Dólares estadounidenses: el costo y el precio "
                            "del articulo 100009 quedan sin informar hasta que se cargue.");
    EXPECT_TRUE(user_->allAnswered());
}

// On a day without the dollar's quotation a price kept in pesos is known: 100009 priced 0 in
// Minorista (where 900001 is in dollars), or at 4321 in the group's list 0004 (its list 0005 prices
// it in dollars) gets that price, stored, and no word of a quotation.
TEST_F(PrecioLineaVentana, APriceInPesosIsKnownWhateverElseWaitsForTheDollar)
{
    const struct {
        const char* caso;
        const char* grupo;
        const char* preparacion;
        const char* precio;
    } casos[] = {
        {"0 in the list", nullptr,
         "UPDATE V_MA_PRECIOS SET PRECIO1 = 0, PRECIO2 = 0, PRECIO3 = 0, PRECIO4 = 0, PRECIO5 = 0 "
         "WHERE IDLISTA = '0001' AND IDARTICULO = '100009'",
         "0"},
        {"a list of the group", "SUCURSALES",
         "UPDATE V_MA_PRECIOS SET MONEDA = CASE IDLISTA WHEN '0005' THEN 2 ELSE 1 END, PRECIO1 = 4321, PRECIO2 = 4321, "
         "PRECIO3 = 4321, PRECIO4 = 4321, PRECIO5 = 4321 WHERE IDLISTA IN ('0004', '0005') AND IDARTICULO = '100009'",
         "4321"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sinDolarHoy();
        exec(c.preparacion);
        arranca();
        if (c.grupo)
            eligeGrupo(c.grupo);
        insertDeHoy();
        const int r = lineaNueva();
        escribe(r, 1, "100009");
        EXPECT_EQ(celda(r, 6), monto(c.precio));
        EXPECT_NE(g().TextMatrix(r, 6), "");
        EXPECT_EQ(w_->lblerror.find("cotización"), std::string::npos) << w_->lblerror;
        escribe(r, 10, "1");
        ASSERT_FALSE(id(r).empty());
        EXPECT_FALSE(columna("Precio", id(r)).isNull());
        EXPECT_EQ(columna("Precio", id(r)).toAmount(), monto(c.precio));
        EXPECT_TRUE(user_->allAnswered());
    }
}

// With three article decimals configured, 900001's cost of 6.40 dollars at 1250.5555 pesos is
// 8003.5552, shown and stored as 8003.555, and its price of 9.92 is 12405.5106, as 12405.511: when
// its line is typed with the quotation there, and when a line typed without it is completed.
TEST_F(PrecioLineaVentana, AConvertedCostTakesTheConfiguredArticleDecimals)
{
    exec("UPDATE TA_CONFIGURACION SET VALOR = '3' WHERE CLAVE = 'CantidadDecimalesArticulos'");
    for (const bool completada : {false, true}) {
        SCOPED_TRACE(completada ? "completed when opened again" : "typed");
        sinDolarHoy();
        if (!completada)
            dolarHoy("1250.5555");
        exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
        arranca();
        insertDeHoy();
        const int64_t n = w_->numeroInsert();
        int r = lineaNueva();
        escribe(r, 1, "900001");
        escribe(r, 10, "1");
        const std::string guardada = id(r);
        ASSERT_FALSE(guardada.empty());
        if (completada) {
            dolarHoy("1250.5555");
            arranca();
            abre(std::to_string(n));
            r = fila("900001");
            ASSERT_GT(r, 0);
        }
        EXPECT_EQ(celda(r, 5), monto("8003.555"));
        EXPECT_EQ(celda(r, 6), monto("12405.511"));
        EXPECT_EQ(columna("Costo", guardada).toAmount(), monto("8003.555"));
        EXPECT_EQ(columna("Precio", guardada).toAmount(), monto("12405.511"));
        EXPECT_TRUE(user_->allAnswered());
    }
}

// A markup typed on a line of 900001 (dollars, no quotation today), before its code or after it:
// over an unknown cost the offer is unknown too and stored without a value, and it follows that
// markup once the quotation is there, when the Insert is opened again.
TEST_F(PrecioLineaVentana, AMarkupTypedOnALineWaitingForItsQuotationGivesTheOfferOnceItComes)
{
    exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
    for (const bool antesDelCodigo : {true, false}) {
        SCOPED_TRACE(antesDelCodigo ? "before its code" : "after its code");
        sinDolarHoy();
        arranca();
        insertDeHoy();
        const int64_t n = w_->numeroInsert();
        const int r = lineaNueva();
        if (antesDelCodigo)
            escribe(r, 9, "20");
        escribe(r, 1, "900001");
        escribe(r, 10, "3");
        if (!antesDelCodigo)
            escribe(r, 9, "20");
        const std::string guardada = id(r);
        ASSERT_FALSE(guardada.empty());
        EXPECT_TRUE(columna("PrecioOferta", guardada).isNull());
        EXPECT_EQ(columna("MupActual", guardada).toAmount(), monto("20"));

        dolarHoy("1250");
        arranca();
        abre(std::to_string(n));
        // 8000 of cost at 20 % is 9600 net, 11616 with the list's VAT.
        EXPECT_EQ(columna("PrecioOferta", guardada).toAmount(), monto("11616"));
        EXPECT_EQ(celda(fila("900001"), 8), monto("11616"));
        exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = " + std::to_string(n));
    }
}

// Lines waiting for the quotations of two currencies (900001 in dollars, 100003 at a cost in a
// currency without a name): the status line names one currency, by its code when it has no name,
// and only the articles that wait for that one.
TEST_F(PrecioLineaVentana, TheStatusLineNamesACurrencyWithoutQuotationWithTheArticlesWaitingForIt)
{
    sinDolarHoy();
    exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
    exec("UPDATE TA_MONEDAS SET DESCRIPCION = NULL WHERE CODIGO = 3");
    exec("UPDATE V_MA_ARTICULOS SET MONEDA = 3 WHERE IDARTICULO = '100003'");
    arranca();
    insertDeHoy();
    const int64_t n = w_->numeroInsert();
    const struct {
        const char* articulo;
        const char* aviso;
    } casos[] = {
        {"900001", "Ultimo error: No hay cotización del día de Dólares estadounidenses: el costo y el precio del articulo "
                   "900001 quedan sin informar hasta que se cargue."},
        {"100003", "Ultimo error: No hay cotización del día de la moneda 3: el costo y el precio del articulo 100003 "
                   "quedan sin informar hasta que se cargue."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.articulo);
        const int r = lineaNueva();
        escribe(r, 1, c.articulo);
        EXPECT_EQ(w_->lblerror, c.aviso);
        escribe(r, 10, "1");
        ASSERT_FALSE(id(r).empty());
    }
    arranca();
    abre(std::to_string(n));
    EXPECT_EQ(w_->lblerror, casos[0].aviso);
    EXPECT_TRUE(user_->allAnswered());
}

// 100003 with its cost kept in euros and its Minorista price in dollars, on a day without either
// quotation: the status line names the currency its cost waits for.
TEST_F(PrecioLineaVentana, ALineWaitingForTwoCurrenciesNamesTheOneOfItsCost)
{
    sinDolarHoy();
    exec("UPDATE V_MA_ARTICULOS SET MONEDA = 3 WHERE IDARTICULO = '100003'");
    exec("UPDATE V_MA_PRECIOS SET MONEDA = 2 WHERE IDLISTA = '0001' AND IDARTICULO = '100003'");
    arranca();
    insertDeHoy();
    const int r = lineaNueva();
    escribe(r, 1, "100003");
    for (int c : {5, 6, 7})
        EXPECT_EQ(g().TextMatrix(r, c), "") << c;
    EXPECT_EQ(w_->lblerror, "Ultimo error: No hay cotización del día de Euros: el costo y el precio del articulo 100003 "
                            "quedan sin informar hasta que se cargue.");
    EXPECT_TRUE(user_->allAnswered());
}

// Two articles waiting for the dollar (900001, and 100004 whose cost is kept in dollars, its
// Minorista price in pesos: known, with no markup over the unknown cost; its master key kept at its
// full width, as the program writes keys): each is named by its code as its line is typed, and
// opening the Insert again names both, in the order of their lines.
TEST_F(PrecioLineaVentana, TheStatusLineNamesEveryArticleWaitingForTheSameCurrency)
{
    sinDolarHoy();
    exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
    exec("UPDATE V_MA_ARTICULOS SET MONEDA = 2, IDARTICULO = '" + gFunciones->FormatoClave(Variant("100004"), 25)
         + "' WHERE IDARTICULO = '100004'");
    arranca();
    insertDeHoy();
    const int64_t n = w_->numeroInsert();
    for (const char* articulo : {"900001", "100004"}) {
        const int r = lineaNueva();
        escribe(r, 1, articulo);
        EXPECT_EQ(w_->lblerror, "Ultimo error: No hay cotización del día de Dólares estadounidenses: el costo y el precio "
                                "del articulo " + std::string(articulo) + " quedan sin informar hasta que se cargue.");
        escribe(r, 10, "1");
        ASSERT_FALSE(id(r).empty()) << articulo;
    }
    const int r = fila("100004");
    EXPECT_EQ(g().TextMatrix(r, 5), "");
    EXPECT_EQ(celda(r, 6), monto("2832.56"));
    EXPECT_EQ(g().TextMatrix(r, 7), "") << "no markup over an unknown cost";
    EXPECT_TRUE(columna("MupAnterior", id(r)).isNull());
    arranca();
    abre(std::to_string(n));
    EXPECT_EQ(w_->lblerror, "Ultimo error: No hay cotización del día de Dólares estadounidenses: el costo y el precio "
                            "de los articulos 900001, 100004 quedan sin informar hasta que se cargue.");
    EXPECT_TRUE(user_->allAnswered());
}

// Opening Insert 2 completes the lines of its own whose cost is not known (their prices are) and
// says nothing of quotations, none missing for them; it leaves as it is a line whose article is no
// longer in the master, and no line of Insert 3 (one waits for the dollar there).
TEST_F(PrecioLineaVentana, OpeningAnInsertCompletesOnlyItsOwnLinesThatWait)
{
    sinDolarHoy();
    exec("UPDATE V_MV_VOLANDA SET Costo = NULL WHERE IDInsert IN (2, 3)");
    exec("UPDATE V_MV_VOLANDA SET IdArticulo = '900001' WHERE IDInsert = 3 AND IdArticulo LIKE '100008%'");
    exec("UPDATE V_MV_VOLANDA SET IdArticulo = 'BAJA01' WHERE IDInsert = 2 AND IdArticulo LIKE '100006%'");
    arranca();
    abre("2");
    ASSERT_FALSE(w_->lblFinalizadaVisible);
    const std::vector<std::pair<const char*, const char*>> costos = {{"100002", "2519.47"}, {"100007", "5430.5"}};
    for (const auto& [articulo, costo] : costos)
        EXPECT_EQ(scalar("SELECT Costo FROM V_MV_VOLANDA WHERE IDInsert = 2 AND IdArticulo LIKE '" + std::string(articulo)
                         + "%'").toAmount(),
                  monto(costo))
            << articulo;
    EXPECT_TRUE(scalar("SELECT Costo FROM V_MV_VOLANDA WHERE IDInsert = 2 AND IdArticulo = 'BAJA01'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 3 AND Costo IS NULL"), 2);
    EXPECT_EQ(w_->lblerror.find("cotización"), std::string::npos) << w_->lblerror;
    EXPECT_TRUE(user_->allAnswered());
}

// A finalised Insert is a closed document: opening it completes no line, not even one whose cost
// and price were never known.
TEST_F(PrecioLineaVentana, OpeningAFinalisedInsertRewritesNoLine)
{
    // Its lines are never changed: 100003's is put in again without cost, price and previous markup.
    const std::string columnas = "IdArticulo, DescripcionArticulo, Presentacion, Marca, PrecioOferta, MupActual, Cantidad1, "
                                 "Cantidad2, IDInsert, Fechacarga, VigenciaDesde, VigenciaHasta, Observaciones, IdLista, "
                                 "Grupo, Finalizado, Usuario";
    sinGuardasDeFinalizada([&](const std::string& s) { exec(s); }, [&](const std::string& s) { return todasLasFilas(s); }, [&] {
        exec("INSERT INTO V_MV_VOLANDA (" + columnas + ") SELECT " + columnas
             + " FROM V_MV_VOLANDA WHERE IDInsert = 1 AND IdArticulo LIKE '100003%'");
        exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 1 AND IdArticulo LIKE '100003%' AND Costo IS NOT NULL");
    });
    arranca();
    abre("1");
    ASSERT_TRUE(w_->lblFinalizadaVisible);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 1 AND Costo IS NULL AND Precio IS NULL "
                    "AND MupAnterior IS NULL"),
              1);
    EXPECT_TRUE(user_->allAnswered());
}

} // namespace
} // namespace kvo::test

namespace kvo::test {
namespace {

// 900001 costs 6.40 dollars and Minorista prices it at 9.92 in another foreign currency: each is
// converted at its own currency's quotation of the day (1250 and 1500).
TEST_F(PrecioLineaVentana, ACostAndAPriceInTwoCurrenciesTakeEachItsOwnQuotation)
{
    exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + dia(0) + "' AND FECHA_HORA < '" + dia(1) + "'");
    exec("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3) VALUES ('" + dia(0) + " 23:59:59', 1250, 1500)");
    exec("UPDATE V_MA_PRECIOS SET MONEDA = 3 WHERE IDLISTA = '0001' AND IDARTICULO = '900001'");
    exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
    arranca();
    insertDeHoy();
    const int r = lineaNueva();
    escribe(r, 1, "900001");
    EXPECT_EQ(celda(r, 5), monto("8000"));
    EXPECT_EQ(celda(r, 6), monto("14880"));
    EXPECT_EQ(columna("Costo", id(r)).toAmount(), monto("8000"));
    EXPECT_EQ(columna("Precio", id(r)).toAmount(), monto("14880"));
}

// The statements that read the quotations.
class LecturasDeCotizacion : public SentenciasContadas {
public:
    LecturasDeCotizacion() : SentenciasContadas("from ta_cotizacion") {}
};

// The day's quotation of the dollar is read once for all the lines completed when an Insert is
// opened (900001 and 100003, their costs in dollars, typed on a day without it), and once for all a
// line typed needs of it (100005, its cost and its list price in dollars): the figures stay those
// of each reading.
TEST_F(PrecioLineaVentana, TheDaysQuotationIsReadOnceForALineAndOnceForTheLinesCompleted)
{
    sinDolarHoy();
    exec("DELETE FROM V_MV_VOLANDA WHERE IdArticulo LIKE '900001%'");
    exec("UPDATE V_MA_ARTICULOS SET MONEDA = 2 WHERE IDARTICULO = '100003'");
    arranca();
    insertDeHoy();
    const int64_t n = w_->numeroInsert();
    for (const char* articulo : {"900001", "100003"}) {
        const int r = lineaNueva();
        escribe(r, 1, articulo);
        escribe(r, 10, "1");
        ASSERT_FALSE(id(r).empty()) << articulo;
    }
    dolarHoy("1250");
    arranca();
    {
        LecturasDeCotizacion lecturas;
        abre(std::to_string(n));
        EXPECT_EQ(lecturas.veces, 1);
    }
    EXPECT_EQ(celda(fila("900001"), 5), monto("8000"));
    EXPECT_EQ(celda(fila("900001"), 6), monto("12400"));
    EXPECT_NE(g().TextMatrix(fila("100003"), 5), "");

    // 100005 with its cost and its Minorista price in dollars.
    exec("UPDATE V_MA_ARTICULOS SET MONEDA = 2 WHERE IDARTICULO = '100005'");
    exec("UPDATE V_MA_PRECIOS SET MONEDA = 2 WHERE IDLISTA = '0001' AND IDARTICULO = '100005'");
    const int r = lineaNueva();
    {
        LecturasDeCotizacion lecturas;
        escribe(r, 1, "100005");
        EXPECT_EQ(lecturas.veces, 1);
    }
    EXPECT_NE(g().TextMatrix(r, 5), "");
    EXPECT_NE(g().TextMatrix(r, 6), "");
    EXPECT_TRUE(user_->allAnswered());
}

// A line waiting for its cost that another user deletes before its write is none completed: the
// Insert is not loaded again for it.
TEST_F(PrecioLineaVentana, ALineDeletedBeforeItIsCompletedIsNoneCompleted)
{
    arranca();
    abre("2");
    const std::string id = scalar("SELECT MIN(ID) FROM V_MV_VOLANDA WHERE IDInsert = 2").toText();
    exec("UPDATE V_MV_VOLANDA SET Costo = NULL WHERE ID = " + id);
    {
        BorradaAlEscribir otro(id);
        EXPECT_FALSE(w_->completaLineasSinPrecio());
        EXPECT_TRUE(otro.borrada);
    }
    exec("UPDATE V_MV_VOLANDA SET Costo = NULL WHERE IDInsert = 2");
    EXPECT_TRUE(w_->completaLineasSinPrecio());
}

} // namespace
} // namespace kvo::test
