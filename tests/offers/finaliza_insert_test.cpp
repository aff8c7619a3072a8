// Finalising an Insert on a copy of the demo database: the offers reach the chosen list or the
// lists of the chosen group that price each article, one transaction per article, and the Insert
// is marked only when every article was written.
#include "ArticulosFixture.h"
#include "app/SharedObjects.h"
#include "data/ado/Connection.h"
#include "data/ado/EngineSession.h"
#include "data/GActualizarDatoScript.h"
#include "data/StatementBuilder.h"
#include "offers/ItemLista.h"
#include "offers/SentenciasFinaliza.h"
#include "platform/DateTime.h"
#include "support/LocaleScope.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <tuple>
#include <sys/wait.h>
#include <unistd.h>

namespace kvo::test {
namespace {

struct LineaPrueba {
    std::string articulo;
    std::string oferta;
};

class Finalizacion : public ArticulosFixture {
protected:
    // An open Insert on a list (`lista`) or on a group (`grupo`), valid 20/12/2026 to 05/01/2027
    // unless other validity dates (day first) are given.
    void creaInsert(int64_t n, const std::string& lista, const std::string& grupo, const std::vector<LineaPrueba>& lineas,
                    const std::string& desde = "2026-12-20", const std::string& hasta = "2027-01-05")
    {
        const std::string numero = std::to_string(n);
        auto texto = [](const std::string& t) { return t.empty() ? std::string("NULL") : "'" + t + "'"; };
        for (const LineaPrueba& l : lineas)
            exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, PrecioOferta, Cantidad1, IDInsert, Fechacarga, "
                 "VigenciaDesde, VigenciaHasta, IdLista, Grupo, Finalizado, Usuario) VALUES ('" + l.articulo
                 + "', 'Articulo " + l.articulo + "', " + l.oferta + ", 1, " + numero
                 + ", '2026-12-14', '" + desde + "', '" + hasta + "', " + texto(lista) + ", " + texto(grupo)
                 + ", 0, 'ADMIN')");
        exec("INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (" + numero + ", '"
             + (lista.empty() ? grupo : lista) + "', '1')");
    }
    // Ticks the box and confirms; `luego` are the messages that follow, with their answers.
    void finaliza(const std::vector<std::pair<std::string, int>>& luego = {})
    {
        user_->expectMessage("¿Está seguro que desea Finalizar El Insert", mb::Yes);
        for (const auto& [texto, respuesta] : luego)
            user_->expectMessage(texto, respuesta);
        w_->ChkFinalizar = true;
        w_->ChkFinalizar_Click();
    }
    void destilda()
    {
        w_->ChkFinalizar = false;
        w_->ChkFinalizar_Click();
    }
    static inline const std::pair<std::string, int> kCierre{"Insert Finalizado Correctamente.\r\nSe han actualizado", mb::Ok};

    Variant precio(const std::string& lista, const std::string& articulo, const std::string& campo = "PRECIO5")
    {
        return scalar("SELECT " + campo + " FROM V_MA_PRECIOS WHERE IDLISTA = '" + lista + "' AND IDARTICULO = '"
                      + articulo + "'");
    }
    long filasDe(const std::string& lista, const std::string& articulo)
    {
        return count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDLISTA = '" + lista + "' AND IDARTICULO = '" + articulo + "'");
    }
    long finalizadas(int64_t n)
    {
        return count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 1 AND IDInsert = " + std::to_string(n));
    }
    // Every column of the price rows outside `fuera`, one line per row.
    std::string volcado(const std::string& fuera = "1 = 0")
    {
        std::string s;
        for (const std::vector<Variant>& fila :
             todasLasFilas("SELECT * FROM V_MA_PRECIOS WHERE NOT (" + fuera + ") ORDER BY IDLISTA, IDARTICULO")) {
            for (const Variant& v : fila)
                s += v.toText() + "|";
            s += "\n";
        }
        return s;
    }
    // The offer, the validity and the Insert written into a price row.
    void publicado(const std::string& lista, const std::string& articulo, const std::string& oferta, int64_t n,
                   const std::string& desde, const std::string& hasta)
    {
        SCOPED_TRACE(lista + " " + articulo);
        EXPECT_EQ(filasDe(lista, articulo), 1);
        EXPECT_EQ(gFunciones->TextoAMoneda(precio(lista, articulo)), gFunciones->TextoAMoneda(Variant(oferta)));
        EXPECT_EQ(precio(lista, articulo, "IDINSERT").toInt(), n);
        EXPECT_EQ(precio(lista, articulo, "DESDETRIGGER").toInt(), 0);
        EXPECT_EQ(precio(lista, articulo, "FHOFERTADESDE").toDate().toDayFirst(), desde);
        EXPECT_EQ(precio(lista, articulo, "FHOFERTAHASTA").toDate().toDayFirst(), hasta);
    }
    // The price the window's lookup reads now in a list ("||||" with a group chosen).
    Amount leido(const std::string& articulo, std::string lista)
    {
        return w_->BuscaPrecioEnGrupo(articulo, lista);
    }
    // A day counted from today, day first.
    static std::string dia(int desdeHoy) { return DateTime::now().datePart().addDays(desdeHoy).toDayFirst(); }
    // Today's quotation of the dollar, the day's latest.
    void dolarHoy(const char* cotizacion)
    {
        exec("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('" + dia(0) + " 23:59:59', " + cotizacion + ")");
    }
    // Insert 2 of the demo on Minorista: 100002, 100006 and 100007, in that order.
    const std::string kDemo = "IDLISTA = '0001' AND IDARTICULO IN ('100002', '100006', '100007')";
};

TEST_F(Finalizacion, OneListUpdatesTheArticlesItPricesAndInsertsTheOthers)
{
    exec("DELETE FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO = '100006'");
    // A line without a code is counted and skipped.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, PrecioOferta, IDInsert) VALUES ('   ', 5, 2)");
    const std::string otros = volcado(kDemo);
    const Variant venta = precio("0001", "100002", "PRECIO1");
    std::vector<std::string> textos;
    user_->watchProgress([&](const std::string& t) {
        textos.push_back(t);
        return false;
    });
    arranca();
    abre("2");
    finaliza({kCierre});

    publicado("0001", "100002", "3470.57", 2, "15/12/2026", "31/12/2026");
    publicado("0001", "100007", "7222.57", 2, "15/12/2026", "31/12/2026");
    publicado("0001", "100006", "3161.46", 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(precio("0001", "100002", "PRECIO1"), venta) << "the sale price stays";
    EXPECT_EQ(precio("0001", "100006", "NOMBRE").toText(), "Minorista");
    EXPECT_EQ(precio("0001", "100006", "DESCRIPCIONARTICULO").toText(), "Aceite de girasol Campo Sur 1,5 L");
    EXPECT_TRUE(precio("0001", "100006", "PRECIO1").isNull());
    EXPECT_EQ(volcado(kDemo), otros);
    EXPECT_EQ(finalizadas(2), 4);
    EXPECT_EQ(finalizadas(3), 0);
    EXPECT_EQ(textos, (std::vector<std::string>{"Finalizando Insert\n100002\n1 de 4 Pagina: 1 de 1",
                                                "Finalizando Insert\n100006\n2 de 4 Pagina: 1 de 1",
                                                "Finalizando Insert\n100007\n3 de 4 Pagina: 1 de 1",
                                                "Finalizando Insert\n4 de 4 Pagina: 1 de 1"}));
    EXPECT_TRUE(w_->lblFinalizadaVisible);
    EXPECT_TRUE(w_->ChkFinalizar);
    EXPECT_FALSE(w_->ocupada());

    user_->expectMessage("El Insert: 00000002 Ya esta finalizado\r\nNO puede modificar");
    destilda();
}

// A stored Insert opened again shows its validity day first with the whole year, whatever the
// workstation's short date (a plain C one names the month, the Argentine one has two-digit years),
// and finalising it publishes those very dates.
TEST_F(Finalizacion, AReloadedInsertPublishesItsValidityUnderAnySettings)
{
    LocaleSettings c;
    c.shortDateFormat = "d MMM yyyy";
    LocaleSettings usa;
    usa.shortDateFormat = "M/d/yy";
    int64_t n = 7;
    for (const LocaleSettings& settings : {c, usa, argentineLocale()}) {
        SCOPED_TRACE(settings.shortDateFormat);
        LocaleScope scope(settings);
        creaInsert(n, "0001", "", {{"100002", "150"}}, "2031-01-05", "2031-01-20");
        arranca();
        abre(std::to_string(n));
        EXPECT_EQ(w_->caja("VigenciaDesde").Text, "05/01/2031");
        EXPECT_EQ(w_->caja("VigenciaHasta").Text, "20/01/2031");
        finaliza({kCierre});
        publicado("0001", "100002", "150", n, "05/01/2031", "20/01/2031");
        EXPECT_EQ(precio("0001", "100002", "FHOFERTADESDE").toText().substr(0, 10), "2031-01-05");
        ++n;
    }
}

// A validity typed short stays in its box day first with the whole year, as it is published.
TEST_F(Finalizacion, ATypedValidityShowsTheWholeYear)
{
    LocaleScope argentina(argentineLocale());
    arranca();
    abre("2");
    for (const auto& [caja, tecleado, queda] : {std::tuple{"VigenciaHasta", "4/1/27", "04/01/2027"},
                                                {"VigenciaDesde", "1/1/27", "01/01/2027"},
                                                {"VigenciaHasta", "1/1/30", "01/01/2030"}}) {   // never 1930
        w_->caja(caja).Text = tecleado;
        w_->CampoValida(w_->caja(caja), true);
        EXPECT_FALSE(w_->mHayError) << tecleado;
        EXPECT_EQ(w_->caja(caja).Text, queda);
    }
}

// Validity dates as typed, not yet rewritten by leaving their boxes (two-digit years, a no-break
// space pasted beside each), are published as they were checked.
TEST_F(Finalizacion, AValidityTypedShortIsPublishedAsChecked)
{
    creaInsert(7, "0001", "", {{"100002", "150"}});
    arranca();
    abre("7");
    w_->caja("VigenciaDesde").Text = "20/12/26\u00a0";
    w_->caja("VigenciaHasta").Text = "\u00a05/1/27";
    finaliza({kCierre});
    EXPECT_TRUE(user_->allAnswered());
    publicado("0001", "100002", "150", 7, "20/12/2026", "05/01/2027");
}

// A validity box that holds no date publishes nothing.
TEST_F(Finalizacion, AValidityThatIsNoDatePublishesNothing)
{
    const std::string antes = volcado();
    arranca();
    abre("2");
    w_->caja("VigenciaHasta").Text = "5 Jan 2031";
    // Refused with the box's own message before anything is asked.
    user_->expectMessage("El valor de la Fecha Hasta es Incorrecto");
    w_->ChkFinalizar = true;
    w_->ChkFinalizar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_FALSE(w_->ChkFinalizar);
    EXPECT_EQ(volcado(), antes);
    EXPECT_EQ(finalizadas(2), 0);
    EXPECT_FALSE(w_->lblFinalizadaVisible);
}

TEST_F(Finalizacion, AGroupWritesTheListsThatPriceEachArticleAndNoOther)
{
    exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('0006', 'Sucursal Sur', 'V', 'SUCURSALES')");
    exec("INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, IDARTICULO, PRECIO1) VALUES "
         "('0006', 'Sucursal Sur', 'SUCURSALES', '100021', 50), ('0006', 'Sucursal Sur', 'SUCURSALES', '100022', 60)");
    creaInsert(7, "", "SUCURSALES", {{"100020", "900"}, {"100021", "800.5"}, {"NOPRECIO", "10"}});
    const std::string fuera = "IDARTICULO IN ('100020', '100021')";
    const std::string otros = volcado(fuera);
    arranca();
    abre("7");
    ASSERT_EQ(itemlista::nombreGrupo(w_->dpdLista.Text()), "SUCURSALES");
    finaliza({kCierre});   // an article that no list prices still counts as handled

    for (const char* lista : {"0004", "0005"})
        publicado(lista, "100020", "900", 7, "20/12/2026", "05/01/2027");
    EXPECT_EQ(filasDe("0006", "100020"), 0) << "a list that does not price the article gets no row";
    for (const char* lista : {"0004", "0005", "0006"})
        publicado(lista, "100021", "800.5", 7, "20/12/2026", "05/01/2027");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDARTICULO = 'NOPRECIO'"), 0);
    EXPECT_EQ(volcado(fuera), otros);
    EXPECT_EQ(finalizadas(7), 3);
    EXPECT_TRUE(w_->lblFinalizadaVisible);
}

// Runs one after another in one window: each writes its own validity and Insert, on a list and on
// a group whose lists price each article in different numbers.
TEST_F(Finalizacion, EachRunWritesItsOwnValidityAndInsert)
{
    exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('0006', 'Sucursal Sur', 'V', 'SUCURSALES')");
    exec("INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, IDARTICULO, PRECIO1) VALUES "
         "('0006', 'Sucursal Sur', 'SUCURSALES', '100021', 50)");
    creaInsert(7, "", "SUCURSALES", {{"100020", "900"}, {"100021", "800"}});
    creaInsert(9, "", "SUCURSALES", {{"100021", "600"}, {"100020", "700"}}, "2027-01-10", "2027-01-20");
    creaInsert(10, "0001", "", {{"100002", "15"}}, "2027-02-01", "2027-02-10");
    arranca();
    abre("2");
    finaliza({kCierre});
    abre("10");
    finaliza({kCierre});
    publicado("0001", "100002", "15", 10, "01/02/2027", "10/02/2027");
    publicado("0001", "100006", "3161.46", 2, "15/12/2026", "31/12/2026");
    abre("7");
    finaliza({kCierre});
    abre("9");
    finaliza({kCierre});
    for (const char* lista : {"0004", "0005"})
        publicado(lista, "100020", "700", 9, "10/01/2027", "20/01/2027");
    for (const char* lista : {"0004", "0005", "0006"})
        publicado(lista, "100021", "600", 9, "10/01/2027", "20/01/2027");
    EXPECT_EQ(finalizadas(9), 2);
}

// The group and the article reach the database as values: a quote in either is part of it, and the
// offer keeps its four decimals.
TEST_F(Finalizacion, AGroupAndACodeWithAQuoteArePublished)
{
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('D''AGO', 'Vino D''Ago')");
    exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('0007', 'D''Oro', 'V', 'O''HIGGINS')");
    exec("INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, IDARTICULO, PRECIO1) VALUES "
         "('0007', 'D''Oro', 'O''HIGGINS', 'D''AGO', 50)");
    creaInsert(8, "", "O''HIGGINS", {{"D''AGO", "12.3456"}});
    arranca();
    abre("8");
    ASSERT_EQ(itemlista::nombreGrupo(w_->dpdLista.Text()), "O'HIGGINS");
    finaliza({kCierre});
    publicado("0007", "D''AGO", "12.3456", 8, "20/12/2026", "05/01/2027");
    EXPECT_EQ(finalizadas(8), 1);
}

// The offer, the validity and the names reach each row bound as they were written into the text
// before: every column stored the same, type and bytes, for a row updated and one inserted, an
// offer with four decimals and a whole one.
TEST_F(Finalizacion, BoundValuesAreStoredAsTheWrittenInTextStoredThem)
{
    exec("DELETE FROM V_MA_PRECIOS WHERE IDLISTA = '0001' AND IDARTICULO = '100006'");
    creaInsert(7, "0001", "", {{"100002", "12.3456"}, {"100006", "7"}});
    const std::string filas = "IDLISTA = '0001' AND IDARTICULO IN ('100002', '100006')";
    auto guardado = [&] {
        std::string s;
        for (const std::vector<Variant>& fila :
             todasLasFilas("SELECT typeof(PRECIO5) || ':' || quote(PRECIO5) || '|' || quote(FHOFERTADESDE) || '|' "
                           "|| quote(FHOFERTAHASTA) || '|' || typeof(IDINSERT) || ':' || quote(IDINSERT) || '|' "
                           "|| quote(NOMBRE) || '|' || quote(DESCRIPCIONARTICULO) || '|' || quote(PRECIO1) "
                           "FROM V_MA_PRECIOS WHERE " + filas + " ORDER BY IDARTICULO"))
            s += fila.at(0).toText() + "\n";
        return s;
    };
    exec("CREATE TEMP TABLE ANTES AS SELECT * FROM V_MA_PRECIOS WHERE " + filas);
    arranca();
    abre("7");
    finaliza({kCierre});
    const std::string ligados = guardado();
    EXPECT_NE(ligados.find("real:12.3456|'2026-12-20"), std::string::npos) << ligados;
    EXPECT_NE(ligados.find("integer:7|"), std::string::npos) << ligados;

    // The same rows written by the texts with the values written in, as they were sent before.
    exec("DELETE FROM V_MA_PRECIOS WHERE " + filas);
    exec("INSERT INTO V_MA_PRECIOS SELECT * FROM ANTES");
    for (const auto& [articulo, descripcion, oferta] : {std::tuple{"100002", "Articulo 100002", "12.3456"},
                                                        {"100006", "Articulo 100006", "7"}}) {
        sentencias::PrecioArticuloLista p;
        p.idLista = "0001";
        p.nombre = "Minorista";
        p.idArticulo = gFunciones->FormatoClave(Variant(std::string(articulo)), 25);
        p.descripcion = descripcion;
        p.oferta = *Amount::parse(oferta);
        p.desde = "20/12/2026";
        p.hasta = "05/01/2027";
        p.idInsert = 7;
        std::vector<Variant> valores;
        LoteSentencias lote;
        // The text made first: it fills the values the writing reads.
        const std::string texto = sentencias::upsertLista(5, p, valores);
        lote.agrega(conValoresEscritos(texto, valores));
        bool falla = true;
        long nativo = 0;
        std::string textoLote, textoError;
        GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
        ASSERT_FALSE(falla) << textoError;
    }
    EXPECT_EQ(guardado(), ligados);
}

TEST_F(Finalizacion, ACancelOnTheFirstRowOfPage2KeepsPage1AndLeavesTheInsertOpen)
{
    const Variant antes = precio("0001", "100007");
    std::vector<std::string> detalles;
    bool cancela = true;
    user_->watchProgress([&](const std::string& t) {
        detalles.push_back(t.substr(t.rfind('\n') + 1));
        return cancela && detalles.back() == "1 de 1 Pagina: 2 de 2";
    });
    arranca();
    abre("2");
    articulos_->setPageSize(2);
    finaliza({{"Se canceló la finalización del Insert 00000002: se publicaron las ofertas de 2 articulos en las "
               "listas de precios.\r\nEl Insert 00000002 NO fue finalizado: vuelva a finalizarlo para completar la "
               "publicación.",
               mb::Ok}});

    EXPECT_EQ(detalles, (std::vector<std::string>{"1 de 2 Pagina: 1 de 2", "2 de 2 Pagina: 1 de 2", "1 de 1 Pagina: 2 de 2"}));
    publicado("0001", "100002", "3470.57", 2, "15/12/2026", "31/12/2026");
    publicado("0001", "100006", "3161.46", 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(precio("0001", "100007"), antes);
    EXPECT_EQ(finalizadas(2), 0);
    EXPECT_FALSE(w_->lblFinalizadaVisible);
    EXPECT_TRUE(w_->ChkFinalizar);
    EXPECT_FALSE(w_->ocupada());

    // Unticking and ticking again starts over and finishes.
    cancela = false;
    destilda();
    finaliza({kCierre});
    publicado("0001", "100007", "7222.57", 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(finalizadas(2), 3);
    EXPECT_TRUE(w_->lblFinalizadaVisible);
}

// Cancelar on the wait for another workstation's write stops the run where it waited (an article,
// or the finalised mark after the last one): no wait for what follows, the articles before it stay
// published, the Insert stays open and nothing stays held; the user is told so, and finalising
// again completes it.
TEST_F(Finalizacion, CancelarOnTheWaitForTheDatabaseStopsTheRunAndALaterRunCompletesIt)
{
    struct Caso {
        const char* que;
        int64_t insert;
        std::string bloqueaEn;   // the progress line at which the other workstation starts writing
        std::vector<std::pair<std::string, int>> antes;   // what the run asks first
        std::vector<LineaPrueba> publicadas, pendientes;
    };
    const std::pair<std::string, int> sinOferta{"tiene el Precio Oferta en 0", mb::Yes};
    const Caso casos[] = {
        {"en un articulo", 2, "2 de 3 Pagina: 1 de 1", {}, {{"100002", "3470.57"}},
         {{"100006", "3161.46"}, {"100007", "7222.57"}}},
        {"en la marca de finalizado", 7, "2 de 2 Pagina: 1 de 1", {sinOferta}, {{"100020", "900"}}, {}},
    };
    creaInsert(7, "0001", "", {{"100020", "900"}, {"100021", "0"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<std::pair<std::string, Variant>> antes;
        for (const LineaPrueba& l : c.pendientes)
            antes.emplace_back(l.articulo, precio("0001", l.articulo));
        ado::Connection otro;
        otro.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=;");
        int esperas = 0;
        user_->watchProgress([&](const std::string& t) {
            if (t.find(c.bloqueaEn) != std::string::npos && otro.session().transactionLevel() == 0) {
                otro.BeginTrans();
                otro.Execute("UPDATE TA_USUARIOS SET NOMBRE = NOMBRE WHERE 1 = 0");   // another's write lock
            }
            const bool espera = t.find("Esperando a que termine") != std::string::npos;
            esperas += espera ? 1 : 0;
            return espera;
        });
        arranca();
        abre(std::to_string(c.insert));
        const std::string n = "0000000" + std::to_string(c.insert);
        std::vector<std::pair<std::string, int>> luego = c.antes;
        luego.emplace_back("Se dejó de esperar a la base de datos (Cancelar) y se detuvo la finalización del Insert " + n
                               + ": se publicó la oferta de 1 articulo en las listas de precios.\r\nEl Insert " + n
                               + " NO fue finalizado: vuelva a finalizarlo para completar la publicación.",
                           mb::Ok);
        finaliza(luego);
        EXPECT_EQ(esperas, 1) << "no wait for what follows";
        for (const LineaPrueba& l : c.publicadas)
            publicado("0001", l.articulo, l.oferta, c.insert, c.insert == 2 ? "15/12/2026" : "20/12/2026",
                      c.insert == 2 ? "31/12/2026" : "05/01/2027");
        for (const auto& [articulo, precioAntes] : antes)
            EXPECT_EQ(precio("0001", articulo), precioAntes) << articulo;
        EXPECT_EQ(finalizadas(c.insert), 0);
        EXPECT_FALSE(w_->lblFinalizadaVisible);
        EXPECT_FALSE(w_->ocupada());
        otro.RollbackTrans();
        // Nothing of the run is left open: another connection writes at once.
        otro.setCommandTimeout(1);
        otro.BeginTrans();
        otro.RollbackTrans();

        user_->watchProgress({});
        destilda();
        luego = c.antes;
        luego.push_back(kCierre);
        finaliza(luego);
        for (const LineaPrueba& l : c.pendientes)
            publicado("0001", l.articulo, l.oferta, c.insert, "15/12/2026", "31/12/2026");
        EXPECT_EQ(finalizadas(c.insert), c.insert == 2 ? 3 : 2);
        EXPECT_TRUE(w_->lblFinalizadaVisible);
    }
}

// A refused finalisation that had no line to complete leaves the page as it was: an offer typed on
// a new line, waiting for its code, stays there.
TEST_F(Finalizacion, ARefusalKeepsALineThatWaitsForItsCode)
{
    arranca();
    abre("2");
    const int r = lineaNueva();
    escribe(r, 8, "1815");
    w_->mClaseOferta = 0;
    finaliza({{"(CLASEPrecioOFERTA) es 0 y debe ser de 1 a 8", mb::Ok}});
    EXPECT_FALSE(w_->lblFinalizadaVisible);
    ASSERT_EQ(g().Rows() - 1, r);
    EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(r, 8)), Amount::fromInt(1815));
}

TEST_F(Finalizacion, EachRefusalWritesNothing)
{
    const std::string precios = volcado();
    arranca();
    abre("2");
    const int lista = w_->dpdLista.ListIndex;
    int separador = -1;
    for (size_t i = 0; i < w_->dpdLista.items.size(); ++i)
        if (itemlista::tipo(w_->dpdLista.items[i]) == itemlista::Tipo::Separador)
            separador = static_cast<int>(i);
    ASSERT_GE(separador, 0);
    struct Caso {
        const char* nombre;
        int indice;
        int16_t clase;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"separador", separador, 5, "Debe seleccionar una lista o un grupo de listas!"},
                          Caso{"ninguna lista", -1, 5, "Debe seleccionar una lista o un grupo de listas!"},
                          Caso{"clase 0", lista, 0, "(CLASEPrecioOFERTA) es 0 y debe ser de 1 a 8"},
                          Caso{"clase 9", lista, 9, "(CLASEPrecioOFERTA) es 9 y debe ser de 1 a 8"},
                          Caso{"clase de venta", lista, 1, "(CLASEPrecioOFERTA) es 1, la misma que la del precio de venta"}}) {
        SCOPED_TRACE(c.nombre);
        w_->dpdLista.ListIndex = c.indice;
        w_->mClaseOferta = c.clase;
        finaliza({{c.mensaje, mb::Ok}});
        if (c.clase == 5)
            EXPECT_EQ(user_->shown().back().title, "Aviso al Operador");
        EXPECT_EQ(volcado(), precios);
        EXPECT_EQ(finalizadas(2), 0);
        EXPECT_FALSE(w_->lblFinalizadaVisible);
        destilda();
    }

    // Offers of 0 or none: No writes nothing.
    w_->dpdLista.ListIndex = lista;
    w_->mClaseOferta = 5;
    exec("UPDATE V_MV_VOLANDA SET PrecioOferta = 0 WHERE IDInsert = 2 AND IdArticulo = '100006'");
    exec("UPDATE V_MV_VOLANDA SET PrecioOferta = NULL WHERE IDInsert = 2 AND IdArticulo = '100007'");
    finaliza({{"2 articulos tienen el Precio Oferta en 0 o sin informar: 100006, 100007", mb::No}});
    EXPECT_EQ(volcado(), precios);
    EXPECT_EQ(finalizadas(2), 0);
    EXPECT_FALSE(w_->lblFinalizadaVisible);
    ASSERT_EQ(user_->shown().back().kind, "message");
    EXPECT_EQ(user_->shown().back().title, "ATENCIÓN");

    // Yes publishes the others and leaves these out.
    const std::string fuera = "IDLISTA <> '0001' OR IDARTICULO NOT IN ('100006', '100007')";
    const std::string sinOferta = volcado(fuera);
    destilda();
    finaliza({{"2 articulos tienen", mb::Yes}, kCierre});
    publicado("0001", "100002", "3470.57", 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(volcado(fuera), sinOferta);
    EXPECT_EQ(finalizadas(2), 3);
    EXPECT_TRUE(w_->lblFinalizadaVisible);
}

TEST_F(Finalizacion, AFailingArticleLeavesTheInsertOpenAndALaterRunFinishesIt)
{
    exec("CREATE TRIGGER PrecioBloqueado BEFORE UPDATE ON V_MA_PRECIOS WHEN NEW.IDARTICULO IN ('100002', '100007') "
         "BEGIN SELECT RAISE(ABORT, 'precio bloqueado'); END");
    const std::string bloqueados = volcado("IDLISTA <> '0001' OR IDARTICULO NOT IN ('100002', '100007')");
    const long errores = count("SELECT COUNT(*) FROM AUX_ERR");
    arranca();
    abre("2");
    // The first failure's own box, and no second one.
    finaliza({{"precio bloqueado", mb::Ok},
              {"No se pudieron actualizar los precios de 2 articulos: 100002, 100007\r\n"
               "El Insert 00000002 NO fue finalizado.",
               mb::Ok}});
    EXPECT_EQ(volcado("IDLISTA <> '0001' OR IDARTICULO NOT IN ('100002', '100007')"), bloqueados);
    publicado("0001", "100006", "3161.46", 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(count("SELECT COUNT(*) FROM AUX_ERR"), errores + 2);
    EXPECT_EQ(finalizadas(2), 0);
    EXPECT_FALSE(w_->lblFinalizadaVisible);

    exec("DROP TRIGGER PrecioBloqueado");
    destilda();
    finaliza({kCierre});
    for (const auto& [articulo, oferta] : {std::pair{"100002", "3470.57"}, {"100006", "3161.46"}, {"100007", "7222.57"}})
        publicado("0001", articulo, oferta, 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(finalizadas(2), 3);
    EXPECT_TRUE(w_->lblFinalizadaVisible);
}

TEST_F(Finalizacion, AnErrorOfTheRunItselfNeverMarksTheInsert)
{
    creaInsert(7, "", "SUCURSALES", {{"100020", "900"}, {"100021", "800"}});
    arranca();
    abre("7");
    exec("ALTER TABLE V_MA_PRECIOSCAB RENAME TO OTRA_CAB");   // the group query fails from now on
    // The first article: the query's own error box, then the run's error dialog; 5 goes on without
    // it. The second: 3 leaves the run, without the mark and without a closing message.
    finaliza({{"Invalid object name 'v_ma_Precioscab'", mb::Ignore},
              {"Operation is not allowed when the object is closed", mb::Ignore},
              {"Invalid object name 'v_ma_Precioscab'", mb::Ignore},
              {"Operation is not allowed when the object is closed", mb::Abort}});
    EXPECT_EQ(finalizadas(7), 0);
    EXPECT_FALSE(w_->lblFinalizadaVisible);
    EXPECT_FALSE(w_->ocupada());

    exec("ALTER TABLE OTRA_CAB RENAME TO V_MA_PRECIOSCAB");
    destilda();
    finaliza({kCierre});
    publicado("0005", "100021", "800", 7, "20/12/2026", "05/01/2027");
    EXPECT_EQ(finalizadas(7), 2);
}

TEST_F(Finalizacion, TheStoredLinesArePublishedWhateverTheGridShows)
{
    arranca();
    abre("2");
    // An all-pages search leaves one line in the grid, and an offer typed there was never stored.
    auto* campo = grilla_->findChild<QComboBox*>("CboFiltroCampo");
    auto* buscar = grilla_->findChild<QLineEdit*>("txtBuscar");
    ASSERT_TRUE(campo && buscar);
    campo->setCurrentIndex(campo->findText("Todos"));
    buscar->setText("100007");
    QTest::keyClick(buscar, Qt::Key_Return);
    ASSERT_EQ(g().Rows(), 2);
    g().setTextMatrix(1, 8, "1");

    finaliza({kCierre});
    publicado("0001", "100002", "3470.57", 2, "15/12/2026", "31/12/2026");
    publicado("0001", "100006", "3161.46", 2, "15/12/2026", "31/12/2026");
    publicado("0001", "100007", "7222.57", 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(finalizadas(2), 3);
}

// The list is read once, when the run starts: another one chosen meanwhile gets nothing.
TEST_F(Finalizacion, AListChosenDuringTheRunIsNotWritten)
{
    const std::string otras = volcado(kDemo);
    arranca();
    abre("2");
    int otra = -1;
    for (size_t i = 0; i < w_->dpdLista.items.size(); ++i) {
        const std::string& item = w_->dpdLista.items[i];
        if (itemlista::tipo(item) == itemlista::Tipo::Lista && itemlista::codigoLista(item) != "0001")
            otra = static_cast<int>(i);
    }
    ASSERT_GE(otra, 0);
    int avances = 0;
    user_->watchProgress([&](const std::string&) {
        w_->dpdLista.ListIndex = otra;
        ++avances;
        return false;
    });
    finaliza({kCierre});
    EXPECT_GE(avances, 3);
    publicado("0001", "100002", "3470.57", 2, "15/12/2026", "31/12/2026");
    publicado("0001", "100006", "3161.46", 2, "15/12/2026", "31/12/2026");
    publicado("0001", "100007", "7222.57", 2, "15/12/2026", "31/12/2026");
    EXPECT_EQ(volcado(kDemo), otras);
    EXPECT_EQ(finalizadas(2), 3);
}

TEST_F(Finalizacion, TheBoxAsksFirstAndTheRunHoldsTheWindow)
{
    const std::string precios = volcado();
    arranca();
    user_->expectMessage("Cargue el Insert antes de finalizarlo.");
    w_->ChkFinalizar = true;
    w_->ChkFinalizar_Click();
    EXPECT_FALSE(w_->ChkFinalizar);

    abre("2");
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002 ?", mb::No);
    w_->ChkFinalizar = true;
    w_->ChkFinalizar_Click();
    EXPECT_TRUE(w_->ChkFinalizar) << "No leaves the box ticked";
    EXPECT_EQ(volcado(), precios);
    destilda();   // silent

    bool primera = true;
    user_->watchProgress([&](const std::string&) {
        if (!primera)
            return false;
        primera = false;
        // Nothing else runs while the offers are written.
        for (int i = 0; i < 3; ++i)
            user_->expectMessage("Hay una tarea en curso.");
        w_->ChkFinalizar = false;
        w_->ChkFinalizar_Click();
        EXPECT_TRUE(w_->ChkFinalizar) << "the click is refused";
        std::string grabar = "GRABAR";
        w_->Vorbex1_click(grabar);
        EXPECT_FALSE(w_->Form_QueryUnload());
        user_->expectMessage(kCierre.first);
        return false;
    });
    finaliza();
    EXPECT_EQ(finalizadas(2), 3);
    EXPECT_FALSE(w_->ocupada());
}

TEST_F(Finalizacion, AnInsertWithoutLinesIsMarkedAndShownFinalised)
{
    arranca();
    nuevoInsert();
    ASSERT_FALSE(w_->cmdFiltrarEnabled);
    finaliza();   // nothing was published: no closing message
    EXPECT_TRUE(w_->lblFinalizadaVisible);
}

// Killed in the middle of a run, then run again from a fresh start: every article ends with one
// row per list of the group, and the Insert is marked only by the second run.
TEST_F(Finalizacion, AKilledRunIsFinishedByTheNextStart)
{
    const std::vector<LineaPrueba> lineas = {{"100020", "901"}, {"100021", "902"}, {"100022", "903"},
                                             {"100023", "904"}, {"100024", "905"}, {"100025", "906"}};
    creaInsert(7, "", "SUCURSALES", lineas);
    const std::string fuera = "IDARTICULO IN ('100020', '100021', '100022', '100023', '100024', '100025') "
                              "AND IDLISTA IN ('0004', '0005')";
    const std::string otros = volcado(fuera);
    const std::string antes = volcado();

    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        user_->watchProgress([](const std::string& t) {
            if (t.find("4 de 6 Pagina: 1 de 1") != std::string::npos)
                raise(SIGKILL);
            return false;
        });
        arranca();
        abre("7");
        finaliza();
        _exit(3);   // the run ended before the fourth article: the test fails below
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "estado " << estado;

    for (size_t i = 0; i < lineas.size(); ++i)
        for (const char* lista : {"0004", "0005"}) {
            SCOPED_TRACE(lineas[i].articulo);
            EXPECT_EQ(precio(lista, lineas[i].articulo, "IDINSERT").toInt() == 7, i < 3);
        }
    EXPECT_EQ(finalizadas(7), 0);
    EXPECT_NE(volcado(), antes);

    arranca();
    // The killed run's reservation of the number is still there, and it is this user's own on this
    // workstation: the Insert opens without a question, saying what the killed run left published.
    EXPECT_EQ(InsertWindow::estacionYUsuario(reserva(7).toText()), "PC01|ADMIN");
    EXPECT_NE(reserva(7).toText(), propietario()) << "the killed run's";
    user_->expectMessage("La finalización del Insert 00000007 no terminó: 3 articulos ya tienen su oferta publicada en "
                         "las listas de precios.\r\nVuelva a finalizarlo para completar la publicación.");
    abre("7");
    ASSERT_TRUE(user_->allAnswered());
    EXPECT_EQ(reserva(7).toText(), propietario()) << "taken over by this run";
    EXPECT_EQ(user_->shown().back().title, "Aviso al Usuario");
    finaliza({kCierre});
    for (const LineaPrueba& l : lineas)
        for (const char* lista : {"0004", "0005"})
            publicado(lista, l.articulo, l.oferta, 7, "20/12/2026", "05/01/2027");
    EXPECT_EQ(volcado(fuera), otros);
    EXPECT_EQ(finalizadas(7), 6);
}

// An open Insert whose number some price rows already carry was cut short while finalising: opening
// it says how many of its articles are published, one as well as several; none says nothing.
TEST_F(Finalizacion, OpeningAnInsertWithPublishedArticlesSaysHowMany)
{
    const struct {
        const char* articulos;   // those whose price rows carry Insert 7
        const char* aviso;       // nullptr: nothing said
    } casos[] = {
        {"", nullptr},
        {"'100020'", "1 articulo ya tiene su oferta publicada"},
        {"'100020', '100021'", "2 articulos ya tienen su oferta publicada"},
    };
    creaInsert(7, "", "SUCURSALES", {{"100020", "901"}, {"100021", "902"}, {"100022", "903"}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.articulos);
        exec(std::string("UPDATE V_MA_PRECIOS SET IDINSERT = 7 WHERE IDARTICULO IN (") + (*c.articulos ? c.articulos : "''")
             + ")");
        arranca();
        if (c.aviso)
            user_->expectMessage(std::string("La finalización del Insert 00000007 no terminó: ") + c.aviso);
        const size_t antes = user_->shown().size();
        abre("7");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().size(), antes + (c.aviso ? 1 : 0));
        EXPECT_EQ(w_->numeroInsert(), 7);
    }
}

} // namespace
} // namespace kvo::test

namespace kvo::test {
namespace {

TEST_F(Finalizacion, TheOfferSellsFromItsFirstDayThroughItsLastDayWhole)
{
    // The sale price of 100009 in Minorista, and the offer the Insert publishes.
    const Amount venta = Amount::parse("6555.91").value();
    const Amount oferta = Amount::parse("5999.5").value();
    const struct {
        int desde, hasta;   // days from today
        bool enOferta;
    } casos[] = {
        {0, 5, true},     // its first day is today
        {-3, 0, true},    // its last day is today: it sells at the offer until the day ends
        {-5, -1, false},  // it ended yesterday
        {1, 5, false},    // it starts tomorrow
    };
    int64_t n = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.desde) + " .. " + std::to_string(c.hasta));
        creaInsert(++n, "0001", "", {{"100009", "5999.5"}}, dia(c.desde), dia(c.hasta));
        arranca();
        abre(std::to_string(n));
        finaliza({kCierre});
        publicado("0001", "100009", "5999.5", n, dia(c.desde), dia(c.hasta));
        EXPECT_EQ(leido("100009", "0001"), c.enOferta ? oferta : venta);
    }
}

TEST_F(Finalizacion, AForeignCurrencyArticleSellsAtTheOfferInPesos)
{
    LocaleScope point(LocaleSettings{});   // the figures as a workstation with a decimal point shows them
    // The imported olive oil is priced in dollars in Minorista (with VAT) and in the group's Sucursal
    // Centro; today a dollar is 1250 pesos.
    dolarHoy("1250");
    arranca();
    completaEncabezado(dia(0), dia(10), "1,2");
    w_->cmdFiltrar_Click();
    const int r = lineaNueva();
    escribe(r, 1, "900001");
    // Its list price (9.92) and its cost (6.40) are both shown in pesos.
    EXPECT_EQ(g().TextMatrix(r, 6), "12400.00");
    EXPECT_EQ(g().TextMatrix(r, 5), "8000.00");
    EXPECT_EQ(g().TextMatrix(r, 7), "28.0991") << "12400 is 10247.93 without VAT";
    escribe(r, 8, "10000");
    EXPECT_EQ(g().TextMatrix(r, 9), "3.3057") << "8264.46 net over 8000";
    finaliza({kCierre});

    EXPECT_EQ(precio("0001", "900001").toAmount(), Amount::fromInt(8)) << "kept in dollars";
    EXPECT_EQ(precio("0001", "900001", "MONEDA").toInt(), 2);
    EXPECT_EQ(leido("900001", "0001"), Amount::fromInt(10000));

    // In a group, each list that prices it gets the offer in that price's currency.
    creaInsert(30, "", "SUCURSALES", {{"900001", "5000"}, {"100001", "1500"}}, dia(0), dia(10));
    arranca();
    abre("30");
    finaliza({kCierre});
    EXPECT_EQ(precio("0004", "900001").toAmount(), Amount::fromInt(4));
    EXPECT_EQ(leido("900001", "||||"), Amount::fromInt(5000));
    publicado("0004", "100001", "1500", 30, dia(0), dia(10));
    EXPECT_EQ(leido("100001", "||||"), Amount::fromInt(1500));
}

TEST_F(Finalizacion, AForeignOfferIsPublishedAtTheNearestDollarPriceAndNeverWithoutAQuotation)
{
    // 10000 pesos at 1205.8 are 8.29325 dollars: the price column keeps four decimals.
    dolarHoy("1205.8");
    creaInsert(31, "0001", "", {{"900001", "10000"}, {"100009", "5999.5"}}, dia(0), dia(10));
    arranca();
    abre("31");
    finaliza({kCierre});
    EXPECT_EQ(precio("0001", "900001").toAmount(), Amount::parse("8.2932").value());
    EXPECT_EQ(leido("900001", "0001"), Amount::parse("9999.94").value()) << "9999.9406 at the article decimals";

    // Without a quotation for today the article is left out, said, and the Insert stays open.
    exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + dia(0) + "' AND FECHA_HORA < '" + dia(1) + "'");
    creaInsert(32, "0001", "", {{"900001", "9000"}, {"100010", "100"}}, dia(0), dia(10));
    arranca();
    abre("32");
    finaliza({{"No se ha informado la cotización de", mb::Ok}, {"No se pudieron actualizar los precios de 1 articulo: 900001", mb::Ok}});
    EXPECT_EQ(precio("0001", "900001").toAmount(), Amount::parse("8.2932").value()) << "the last run's offer stays";
    EXPECT_EQ(precio("0001", "900001", "IDINSERT").toInt(), 31);
    EXPECT_EQ(finalizadas(32), 0);
}

// Without the day's quotation an article priced in dollars gets its offer in no list of its group,
// not even in the lists that price it in pesos, and the user is told once however many of its
// lists are in dollars.
TEST_F(Finalizacion, WithoutAQuotationNoListOfTheGroupGetsTheOfferAndTheUserIsToldOnce)
{
    exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + dia(0) + "' AND FECHA_HORA < '" + dia(1) + "'");
    // MIXTO prices the olive oil in dollars (0006) and in pesos (0007); DOLARES twice in dollars.
    exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO, MONEDA, CONIVA) VALUES "
         "('0006', 'Mixta en dolares', 'V', 'MIXTO', 2, 0), ('0007', 'Mixta en pesos', 'V', 'MIXTO', 1, 0), "
         "('0008', 'Dolares uno', 'V', 'DOLARES', 2, 0), ('0009', 'Dolares dos', 'V', 'DOLARES', 2, 0)");
    for (const auto& [lista, grupo, moneda, precio1] :
         {std::tuple{"0006", "MIXTO", 2, "9.92"}, {"0007", "MIXTO", 1, "12400"}, {"0008", "DOLARES", 2, "9.92"},
          {"0009", "DOLARES", 2, "9.20"}})
        exec(std::string("INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO, "
                         "IDUNIDAD, MONEDA, CONIVA, COSTO, PRECIO1) VALUES ('") + lista + "', 'Lista " + lista + "', '"
             + grupo + "', 'V', '900001', 'Aceite de oliva importado', 'UN', " + std::to_string(moneda) + ", 0, 6.40, "
             + precio1 + ")");
    int64_t n = 40;
    for (const char* grupo : {"MIXTO", "DOLARES"}) {
        SCOPED_TRACE(grupo);
        creaInsert(++n, "", grupo, {{"900001", "10000"}}, dia(0), dia(10));
        arranca();
        abre(std::to_string(n));
        finaliza({{"No se ha informado la cotización de", mb::Ok},
                  {"No se pudieron actualizar los precios de 1 articulo: 900001", mb::Ok}});
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDINSERT = " + std::to_string(n)), 0);
        for (const char* l : {"0006", "0007", "0008", "0009"})
            EXPECT_TRUE(precio(l, "900001").isNull()) << l;
        EXPECT_EQ(finalizadas(n), 0);
    }
}

// Each list of a group gets the offer in its own price's currency: lists in dollars, pesos and a
// third currency price one article, so a list that got another's values shows it.
TEST_F(Finalizacion, EachListOfAGroupGetsTheOfferInItsOwnCurrency)
{
    exec("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2, MONEDA3) VALUES ('" + dia(0) + " 23:59:59', 1250, 200)");
    exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO, MONEDA, CONIVA) VALUES "
         "('0006', 'Trio en dolares', 'V', 'TRIO', 2, 0), ('0007', 'Trio en pesos', 'V', 'TRIO', 1, 0), "
         "('0008', 'Trio en reales', 'V', 'TRIO', 3, 0)");
    const struct {
        const char* lista;
        int moneda;
        const char* oferta;   // 10000 pesos in the list's currency
    } listas[] = {{"0006", 2, "8"}, {"0007", 1, "10000"}, {"0008", 3, "50"}};
    for (const auto& l : listas)
        exec(std::string("INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO, "
                         "IDUNIDAD, MONEDA, CONIVA, COSTO, PRECIO1) VALUES ('") + l.lista + "', 'Lista " + l.lista
             + "', 'TRIO', 'V', '900001', 'Aceite de oliva importado', 'UN', " + std::to_string(l.moneda)
             + ", 0, 6.40, 9.92)");
    creaInsert(50, "", "TRIO", {{"900001", "10000"}}, dia(0), dia(10));
    arranca();
    abre("50");
    finaliza({kCierre});
    for (const auto& l : listas) {
        publicado(l.lista, "900001", l.oferta, 50, dia(0), dia(10));
        EXPECT_EQ(precio(l.lista, "900001", "MONEDA").toInt(), l.moneda) << l.lista;
        EXPECT_EQ(precio(l.lista, "900001", "NOMBRE").toText(), std::string("Lista ") + l.lista);
    }
    EXPECT_EQ(finalizadas(50), 1);
}

// Where the company uses one currency, prices are what they say: the offer goes in as typed.
TEST_F(Finalizacion, WithOneCurrencyTheOfferIsWrittenAsTyped)
{
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = 'UsaMultilesMonedas'");
    dolarHoy("1250");
    creaInsert(33, "0001", "", {{"900001", "10000"}}, dia(0), dia(10));
    arranca();
    abre("33");
    finaliza({kCierre});
    EXPECT_EQ(precio("0001", "900001").toAmount(), Amount::fromInt(10000));
    EXPECT_EQ(leido("900001", "0001"), Amount::fromInt(10000));
}

// What Grabar asks and answers is what it does: it publishes nothing. With the box ticked and the
// finalisation not confirmed it says so; after a cancelled run it says how many offers are out and
// that finalising again completes them, and nothing more is published.
TEST_F(Finalizacion, GrabarAfterAnUnfinishedFinalisationPromisesNoPublication)
{
    struct Caso {
        const char* nombre;
        bool cancela;
        bool destilda;
        const char* pendiente;
    };
    const char* const publicada = "\r\nEl Insert 00000002 NO queda finalizado: se publicó la oferta de 1 articulo y "
                                  "grabar no publica las demás; vuelva a finalizarlo para completar la publicación.";
    const Caso casos[] = {
        {"sin confirmar", false, false,
         "\r\nEl Insert 00000002 NO queda finalizado: grabar no publica ofertas; para publicarlas, finalícelo."},
        {"cancelada", true, false, publicada},
        {"cancelada y destildada", true, true, publicada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        user_->watchProgress([&](const std::string& t) { return c.cancela && t.find("\n2 de ") != std::string::npos; });
        arranca();
        abre("2");
        if (c.cancela) {
            finaliza({{"Se canceló la finalización del Insert 00000002: se publicó la oferta de 1 articulo", mb::Ok}});
        } else {
            user_->expectMessage("¿Está seguro que desea Finalizar El Insert", mb::No);
            w_->ChkFinalizar = true;
            w_->ChkFinalizar_Click();
        }
        ASSERT_TRUE(user_->allAnswered());
        ASSERT_TRUE(w_->ChkFinalizar);
        if (c.destilda)
            destilda();
        const std::string antes = volcado();
        user_->expectMessage("", mb::Yes);
        user_->expectMessage("", mb::Ok);
        std::string grabar = "GRABAR";
        w_->Vorbex1_click(grabar);
        ASSERT_TRUE(user_->allAnswered());
        const auto& vistos = user_->shown();
        ASSERT_GE(vistos.size(), 2u);
        EXPECT_EQ(vistos[vistos.size() - 2].text, std::string("¿Está seguro que desea Grabar El Insert: 00000002 ?") + c.pendiente);
        EXPECT_EQ(vistos.back().text, std::string("Insert 00000002 grabado correctamente.") + c.pendiente);
        EXPECT_EQ(volcado(), antes);
        EXPECT_EQ(finalizadas(2), 0);
        exec("UPDATE V_MA_PRECIOS SET IDINSERT = NULL WHERE IDINSERT = 2");
    }
}

} // namespace
} // namespace kvo::test
