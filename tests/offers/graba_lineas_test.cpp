// Storing each edited cell of the articles grid on a copy of the demo database: one column of a
// stored line, or the whole new line; the refusal and the warning in the red status line.
#include "ArticulosFixture.h"
#include "BorradaAlEscribir.h"
#include "support/SentenciasContadas.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/GActualizarDatoScript.h"
#include "data/SqlText.h"
#include "data/ado/Connection.h"
#include <filesystem>
#include "support/LocaleScope.h"
#include "offers/SentenciasInsert.h"
#include <algorithm>
#include <optional>
#include <random>

namespace kvo::test {
namespace {

class GrabaLineas : public ArticulosFixture {
protected:
    long lineas(int64_t insert, const std::string& articulo)
    {
        return count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = " + std::to_string(insert)
                     + " AND TRIM(IdArticulo) = '" + articulo + "'");
    }
    // The message boxes shown since the first `desde` things shown.
    long cajas(size_t desde)
    {
        return std::count_if(user_->shown().begin() + static_cast<long>(desde), user_->shown().end(),
                             [](const ScriptedUi::Shown& v) { return v.kind == "message"; });
    }
};

TEST_F(GrabaLineas, ANewLineIsStoredWholeWithItsOwnIdAndOpen)
{
    arranca();
    nuevoInsert();
    w_->caja("Observaciones").Text = "Vino D'Angelo";
    w_->ChkFinalizar = true;   // ticked, and not yet answered
    exec("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Vino D''Angelo 750' WHERE IDARTICULO = '100009'");
    const int r = lineaNueva();
    escribe(r, 1, "100009");
    ASSERT_FALSE(id(r).empty());
    EXPECT_EQ(scalar("SELECT MAX(ID) FROM V_MV_VOLANDA").toText(), id(r));
    EXPECT_EQ(columna("DescripcionArticulo", id(r)).toText(), "Vino D'Angelo 750");
    EXPECT_EQ(columna("Observaciones", id(r)).toText(), "Vino D'Angelo");
    EXPECT_EQ(columna("IDInsert", id(r)).toInt(), 4);
    EXPECT_EQ(columna("Finalizado", id(r)).toInt(), 0);
    EXPECT_EQ(columna("IdLista", id(r)).toText(), "0001");
    EXPECT_TRUE(columna("Grupo", id(r)).isNull());
    EXPECT_EQ(columna("Usuario", id(r)).toText(), "ADMIN");
    EXPECT_EQ(columna("Costo", id(r)).toAmount(), Amount::parse("5043.01").value());
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(columna("Cantidad" + std::to_string(i), id(r)).toAmount(), Amount()) << i;
    // None typed beside a known cost: the offer and its markup are 0, not values waiting for a quotation.
    for (const char* campo : {"PrecioOferta", "MupActual"}) {
        EXPECT_FALSE(columna(campo, id(r)).isNull()) << campo;
        EXPECT_EQ(columna(campo, id(r)).toAmount(), Amount()) << campo;
    }
    EXPECT_EQ(g().Col(), 8) << "a code typed moves to the offer";

    // Later cells of the line are single updates of that line.
    escribe(r, 10, "24");
    EXPECT_EQ(columna("Cantidad1", id(r)).toAmount(), Amount::parse("24").value());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 4"), 1);
}

// The observations and the user go into the line without the blanks around them, line after line.
TEST_F(GrabaLineas, ANewLineStoresTheObservationsAndTheUserWithoutSurroundingBlanks)
{
    arranca();
    nuevoInsert();
    const std::string usuario = gUsuarioLogeado;
    struct Devuelve {
        std::string usuario;
        ~Devuelve() { gUsuarioLogeado = usuario; }
    } devuelve{usuario};
    gUsuarioLogeado = "  " + usuario + " ";
    for (const char* articulo : {"100009", "100002"}) {
        SCOPED_TRACE(articulo);
        w_->caja("Observaciones").Text = std::string(" Vino D'Angelo ") + articulo + "  ";
        const int r = lineaNueva();
        escribe(r, 1, articulo);
        ASSERT_FALSE(id(r).empty());
        EXPECT_EQ(columna("Observaciones", id(r)).toText(), std::string("Vino D'Angelo ") + articulo);
        EXPECT_EQ(columna("Usuario", id(r)).toText(), usuario);
    }
}

TEST_F(GrabaLineas, WhatIsTypedBeforeTheCodeGoesInWithTheWholeLine)
{
    // Minorista includes VAT: an offer of 6000 is 4958.68 net, -1.6722 % over the cost of 5043.01;
    // a markup of 30 % gives 6555.91 net, 7932.65 with VAT. The last of the two typed stands.
    const struct {
        std::vector<std::pair<int, std::string>> antes;   // column and text typed before the code
        const char* oferta;
        const char* markup;
        const char* cantidad1;
        const char* cantidad2;   // the last business unit's
    } casos[] = {
        {{{8, "6000"}}, "6000", "-1.6722", "0", "0"},
        {{{11, "5"}}, "0", "0", "0", "5"},
        {{{10, "3"}, {8, "6000"}, {11, "5"}}, "6000", "-1.6722", "3", "5"},
        {{{9, "30"}}, "7932.65", "30", "0", "0"},
        {{{8, "6000"}, {9, "30"}}, "7932.65", "30", "0", "0"},
        {{{9, "30"}, {8, "6000"}, {10, "2"}}, "6000", "-1.6722", "2", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.oferta) + " " + c.markup + " " + c.cantidad1 + " " + c.cantidad2);
        arranca();
        nuevoInsert();
        const int64_t n = w_->numeroInsert();
        const int r = lineaNueva();
        for (const auto& [col, texto] : c.antes)
            escribe(r, col, texto);
        EXPECT_EQ(filas("V_MV_VOLANDA", n), 0) << "no line without its article";
        escribe(r, 1, "100009");
        ASSERT_FALSE(id(r).empty());
        EXPECT_EQ(filas("V_MV_VOLANDA", n), 1);
        EXPECT_EQ(columna("IdArticulo", id(r)).toText(), gFunciones->FormatoClave(Variant("100009"), 25));
        EXPECT_EQ(columna("DescripcionArticulo", id(r)).toText(), "Aceite de oliva extra virgen Altos del Valle 500 ml");
        EXPECT_EQ(columna("Costo", id(r)).toAmount(), Amount::parse("5043.01").value());
        EXPECT_EQ(columna("Precio", id(r)).toAmount(), Amount::parse("6555.91").value());
        EXPECT_GT(columna("MupAnterior", id(r)).toAmount(), Amount());
        EXPECT_EQ(columna("PrecioOferta", id(r)).toAmount(), Amount::parse(c.oferta).value());
        EXPECT_EQ(columna("Cantidad1", id(r)).toAmount(), Amount::parse(c.cantidad1).value());
        EXPECT_EQ(columna("Cantidad2", id(r)).toAmount(), Amount::parse(c.cantidad2).value());
        // The offer's markup is over the article's cost, not over the empty cost it was typed
        // against; a markup typed first gives its offer.
        EXPECT_EQ(columna("MupActual", id(r)).toAmount(), Amount::parse(c.markup).value());
        EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(r, 9)), Amount::parse(c.markup).value());
        EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(r, 8)), Amount::parse(c.oferta).value());

        // Opened again, the line shows what was typed and what the code brought.
        const std::string guardada = id(r);
        abre(sentencias::ochoDigitos(n));
        const int f = fila("100009");
        ASSERT_GT(f, 0);
        EXPECT_EQ(id(f), guardada);
        EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(f, 5)), Amount::parse("5043.01").value());
        EXPECT_EQ(gFunciones->TextoAMoneda(g().TextMatrix(f, 11)), Amount::parse(c.cantidad2).value());
    }
}

TEST_F(GrabaLineas, TheCodeOfAStoredLineWithoutOneStoresTheWholeArticle)
{
    // A line stored without its code before lines waited for it.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, PrecioOferta, Cantidad2, IDInsert, "
         "IdLista, Finalizado) VALUES ('', '', 0, 0, 6000, 5, 2, '0001', 0)");
    const std::string vieja = scalar("SELECT MAX(ID) FROM V_MV_VOLANDA").toText();
    arranca();
    abre("2");
    int r = -1;
    for (int i = 1; i < g().Rows(); ++i)
        if (id(i) == vieja)
            r = i;
    ASSERT_GT(r, 0);
    escribe(r, 1, "100009");
    EXPECT_EQ(id(r), vieja);
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 4);
    EXPECT_EQ(columna("IdArticulo", vieja).toText(), gFunciones->FormatoClave(Variant("100009"), 25));
    EXPECT_EQ(columna("DescripcionArticulo", vieja).toText(), "Aceite de oliva extra virgen Altos del Valle 500 ml");
    EXPECT_EQ(columna("Costo", vieja).toAmount(), Amount::parse("5043.01").value());
    EXPECT_EQ(columna("Precio", vieja).toAmount(), Amount::parse("6555.91").value());
    EXPECT_EQ(columna("PrecioOferta", vieja).toAmount(), Amount::fromInt(6000));
    EXPECT_EQ(columna("MupActual", vieja).toAmount(), gFunciones->TextoAMoneda(g().TextMatrix(r, 9)));
    EXPECT_EQ(columna("Cantidad2", vieja).toAmount(), Amount::fromInt(5));
}

TEST_F(GrabaLineas, AnotherWorkstationsInsertRightAfterLeavesThisLinesId)
{
    exec("CREATE TRIGGER otro_puesto AFTER INSERT ON V_MV_VOLANDA WHEN NEW.IDInsert = 4 BEGIN "
         "INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('100020', 99); END");
    arranca();
    nuevoInsert();
    const int r = lineaNueva();
    escribe(r, 1, "100009");
    ASSERT_FALSE(id(r).empty());
    EXPECT_EQ(columna("TRIM(IdArticulo)", id(r)).toText(), "100009");
    EXPECT_EQ(columna("IDInsert", id(r)).toInt(), 4);
    EXPECT_NE(scalar("SELECT MAX(ID) FROM V_MV_VOLANDA").toText(), id(r));
}

TEST_F(GrabaLineas, AFailedInsertLeavesTheLineWithoutId)
{
    exec("CREATE TRIGGER rechaza BEFORE INSERT ON V_MV_VOLANDA BEGIN SELECT RAISE(ABORT, 'no se admiten lineas'); END");
    arranca();
    abre("2");
    const int r = lineaNueva();
    user_->expectMessage("no se admiten lineas");
    escribe(r, 1, "100009");
    EXPECT_EQ(id(r), "");
    for (int c : {1, 2, 8})
        EXPECT_EQ(g().TextMatrix(r, c), "") << "nothing stored, nothing shown as stored: column " << c;
    EXPECT_EQ(lineas(2, "100009"), 0);
}

// A new line's values are bound, its dates written in. Refused, its record keeps the statement with
// the values written in, as the text was sent before; that text stores the same row, type and bytes
// of every column, as the bound one.
TEST_F(GrabaLineas, ANewLineBoundStoresWhatTheTextWithItsValuesWrittenInStored)
{
    arranca();
    nuevoInsert();
    w_->caja("Observaciones").Text = "Vino D'Angelo";
    auto linea = [&] {
        const int r = lineaNueva();
        escribe(r, 8, "6000");
        escribe(r, 10, "3");
        escribe(r, 11, "2.5");
        escribe(r, 1, "100009");
        return r;
    };
    exec("CREATE TRIGGER rechaza BEFORE INSERT ON V_MV_VOLANDA BEGIN SELECT RAISE(ABORT, 'no se admiten lineas'); END");
    user_->expectMessage("no se admiten lineas");
    EXPECT_EQ(id(linea()), "");
    const std::string registro = scalar("SELECT SQL FROM AUX_ERR ORDER BY rowid DESC LIMIT 1").toText();
    const size_t desde = registro.find("INSERT INTO");
    ASSERT_NE(desde, std::string::npos) << registro;
    const std::string escrita = registro.substr(desde, registro.find('\r', desde) - desde);
    EXPECT_EQ(escrita.substr(escrita.find(" VALUES")),
              " VALUES ('" + gFunciones->FormatoClave(Variant("100009"), 25)
                  + "','Aceite de oliva extra virgen Altos del Valle 500 ml','500 ml','Altos del Valle',5043.01,6555.91,"
                    "7.438,6000,-1.6722,3,2.5,0,0,0,0,0,0,0,0,4,'15/12/2026','15/12/2026','31/12/2026','Vino D''Angelo',"
                    "'0001',NULL,'0','ADMIN')");

    exec("DROP TRIGGER rechaza");
    // The dates reach the engine written in (an Oracle server reads a date literal by its column), the
    // rest bound.
    SentenciasContadas conFechas(",?,'2026-12-15 00:00:00.000','2026-12-15 00:00:00.000','2026-12-31 00:00:00.000',?,");
    const int r = linea();
    ASSERT_FALSE(id(r).empty());
    EXPECT_EQ(conFechas.veces, 1);
    LoteSentencias lote;
    lote.agrega(escrita);
    bool falla = true;
    long nativo = 0;
    std::string textoLote, textoError;
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
    ASSERT_FALSE(falla) << textoError;
    const std::string otra = scalar("SELECT MAX(ID) FROM V_MV_VOLANDA").toText();
    ASSERT_NE(otra, id(r));
    auto guardada = [&](const std::string& linea) {
        std::string s;
        for (const std::string& c : sentencias::columnasLinea())
            s += c + "=" + scalar("SELECT typeof(" + c + ") || ':' || quote(" + c + ") FROM V_MV_VOLANDA WHERE ID = " + linea)
                               .toText()
               + "\n";
        return s;
    };
    EXPECT_EQ(guardada(id(r)), guardada(otra));
}

// The new line's statement is kept for the next lines; a validity changed in between reaches the
// next line, and the one before keeps its own.
TEST_F(GrabaLineas, ALineTypedAfterTheValidityChangedStoresTheNewValidity)
{
    arranca();
    nuevoInsert();
    const int antes = lineaNueva();
    escribe(antes, 1, "100009");
    ASSERT_FALSE(id(antes).empty());
    for (const auto& [campo, fecha] : {std::pair{"VigenciaHasta", "30/12/2026"}, {"VigenciaDesde", "16/12/2026"}}) {
        SCOPED_TRACE(campo);
        w_->caja(campo).Text = fecha;
        w_->CampoValida(w_->caja(campo), true);
        ASSERT_FALSE(w_->mHayError);
        const int r = lineaNueva();
        escribe(r, 1, std::string(campo) == "VigenciaHasta" ? "100002" : "100007");
        ASSERT_FALSE(id(r).empty());
        EXPECT_EQ(columna("VigenciaHasta", id(r)).toDate().toDayFirst(), "30/12/2026");
        EXPECT_EQ(columna("VigenciaDesde", id(r)).toDate().toDayFirst(),
                  std::string(campo) == "VigenciaHasta" ? "15/12/2026" : "16/12/2026");
    }
    EXPECT_EQ(columna("VigenciaDesde", id(antes)).toDate().toDayFirst(), "15/12/2026");
    EXPECT_EQ(columna("VigenciaHasta", id(antes)).toDate().toDayFirst(), "31/12/2026");
}

TEST_F(GrabaLineas, AnArticleOfThisInsertOnAnotherPageIsRefusedInTheStatusLine)
{
    arranca();
    abre("2");
    // Stored meanwhile, beyond the page shown.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('100009', 2)");
    const int r = lineaNueva();
    // The code as typed, blanks around it: the message names it without them.
    escribe(r, 1, " 100009  ");
    EXPECT_EQ(w_->lblerror, "Ultimo error: El articulo 100009 Informado ya existe en el Insert actual");
    EXPECT_EQ(g().TextMatrix(r, 1), "");
    EXPECT_EQ(id(r), "");
    EXPECT_EQ(lineas(2, "100009"), 1);
}

// A stored line whose code cell was left empty takes its own code back: the line is no other
// line of the Insert.
TEST_F(GrabaLineas, AStoredLineTakesItsOwnCodeBack)
{
    arranca();
    abre("2");
    const int r = fila("100006");
    const std::string suya = id(r);
    g().setTextMatrix(r, 1, "");
    escribe(r, 1, "100006");
    EXPECT_EQ(w_->lblerror.find("ya existe"), std::string::npos) << w_->lblerror;
    EXPECT_EQ(fila("100006"), r);
    EXPECT_EQ(id(r), suya);
    EXPECT_EQ(lineas(2, "100006"), 1);
}

// A code is compared as its column compares codes: a line stored in another case, with accents or
// without the padding of the code's width is the same article, in this Insert and in another open one.
TEST_F(GrabaLineas, ACodeStoredInAnotherCaseAccentsOrPaddingIsTheSameArticle)
{
    arranca();
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, TASAIVA) "
         "SELECT 'ÁRBOL-1', DESCRIPCION, COSTO, PRECIO1, TASAIVA FROM V_MA_ARTICULOS WHERE IDARTICULO = '100009'");
    const struct {
        const char* guardado;
        int insert;
        const char* aviso;
    } casos[] = {
        {"árbol-1", 2, "Informado ya existe en el Insert actual"},
        {"ARBOL-1", 2, "Informado ya existe en el Insert actual"},
        {"Árbol-1", 77, "se encuentra en un Insert Abierto"},
        {"arbol-1", 77, "se encuentra en un Insert Abierto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado);
        exec("DELETE FROM V_MV_VOLANDA WHERE TRIM(IdArticulo) = 'ÁRBOL-1'");
        exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('" + std::string(c.guardado) + "', "
             + std::to_string(c.insert) + ")");
        w_->lblerror.clear();
        abre("2");
        const int r = lineaNueva();
        escribe(r, 1, "ÁRBOL-1");
        EXPECT_NE(w_->lblerror.find(c.aviso), std::string::npos) << w_->lblerror;
    }
}

TEST_F(GrabaLineas, AnArticleOfAnotherOpenInsertIsWarnedAndStored)
{
    arranca();
    abre("2");
    const int r = lineaNueva();
    escribe(r, 1, "100001");
    EXPECT_EQ(w_->lblerror, "Ultimo error: El articulo 100001 se encuentra en un Insert Abierto");
    EXPECT_EQ(lineas(2, "100001"), 1);
    EXPECT_FALSE(id(r).empty());
    EXPECT_FALSE(gProgreso->abierto()) << "a typed article leaves no progress window";
}

TEST_F(GrabaLineas, AnOfferTypedWithADecimalCommaStoresTheOfferAndItsMarkup)
{
    LocaleScope argentina(argentineLocale());
    arranca();
    abre("2");
    const int r = fila("100002");
    const std::string linea = id(r);
    escribe(r, 8, "2500,50");
    EXPECT_EQ(columna("PrecioOferta", linea).toAmount(), Amount::parse("2500.5").value());
    EXPECT_EQ(columna("MupActual", linea).toAmount(), w_->KvoDbGrid1.MsFlexGrid().TextMatrix(r, 9).empty()
                                                           ? Amount()
                                                           : gFunciones->TextoAMoneda(g().TextMatrix(r, 9)));
    EXPECT_NE(columna("MupActual", linea).toAmount(), Amount::parse("13.843").value());
    escribe(r, 9, "20");
    EXPECT_EQ(columna("MupActual", linea).toAmount(), Amount::parse("20").value());
    EXPECT_EQ(columna("PrecioOferta", linea).toAmount(), gFunciones->TextoAMoneda(g().TextMatrix(r, 8)));
    // A quantity emptied is stored as 0.
    escribe(r, 11, "");
    EXPECT_EQ(columna("Cantidad2", linea).toAmount(), Amount());
}

// The database file taken from under the open window (removed, or moved aside with a copy moved
// in, as a restore does): the user is told once, an edited offer is refused, Grabar says nothing
// was saved, and neither file gets what the window could no longer write where it belongs.
TEST_F(GrabaLineas, ADatabaseFileTakenFromUnderTheWindowGetsNoEditAndNoSave)
{
    const std::string aparte = file_ + ".aparte";
    auto oferta = [&](const std::string& archivo, const std::string& linea) {
        ado::Connection otra;
        otra.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + archivo + ";UId=ADMIN;Pwd=;");
        auto rs = otra.Execute("SELECT PrecioOferta FROM V_MV_VOLANDA WHERE ID = " + linea);
        return rs->Fields(0L).Value().toAmount();
    };
    for (const bool reemplazado : {false, true}) {
        SCOPED_TRACE(reemplazado ? "reemplazado por su copia" : "borrado");
        arranca();
        abre("2");
        const int r = fila("100002");
        const std::string linea = id(r);
        const Amount antes = columna("PrecioOferta", linea).toAmount();
        if (reemplazado)
            std::filesystem::copy_file(file_, file_ + ".copia");
        std::filesystem::rename(file_, aparte);
        for (const char* resto : {"-wal", "-shm"})
            std::filesystem::remove(file_ + resto);
        if (reemplazado)
            std::filesystem::rename(file_ + ".copia", file_);

        const std::string aviso = "El archivo de la base de datos " + file_ + " ya no es el que este programa abrió";
        user_->expectMessage(aviso);   // said once, by itself: the edit that met it adds no box
        const size_t vistos = user_->shown().size();
        escribe(r, 8, "3400");
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(cajas(vistos), 1);
        user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000002 ?", mb::Yes);
        user_->expectMessage("ya no es el que este programa abrió");   // nothing saved
        std::string grabar = "GRABAR";
        w_->Vorbex1_click(grabar);
        EXPECT_TRUE(user_->allAnswered());
        for (const auto& visto : user_->shown())
            EXPECT_EQ(visto.text.find("grabado correctamente"), std::string::npos);
        EXPECT_EQ(w_->txtFields[campo::Numero].Text, "00000002") << "the Insert stays on screen";

        w_.reset();
        resetAll();
        if (reemplazado)
            EXPECT_EQ(oferta(file_, linea), antes);
        EXPECT_EQ(oferta(aparte, linea), antes);
        std::filesystem::rename(aparte, file_);
    }
}

// An edit of a stored line that the database does not take (refused by one of its rules, given
// up while another workstation writes, its file gone) leaves the line as it was: the typed cell
// and the cells computed from it show what is stored, whatever was answered to the error.
TEST_F(GrabaLineas, AnEditTheDatabaseDoesNotTakeLeavesTheLineAsStored)
{
    enum class Falla { Regla, Ocupada, Archivo };
    const struct {
        int columna;
        const char* tecleado;
        Falla falla;
        int respuesta;   // to the error's box
    } casos[] = {
        {8, "3400", Falla::Regla, mb::Ignore},   // the offer, and its markup computed from it
        {9, "25", Falla::Regla, mb::Abort},      // the markup, and the offer
        {10, "7", Falla::Regla, mb::Ignore},     // a quantity
        {1, "100009", Falla::Regla, mb::Ok},     // the code of a line stored without one: the whole article
        {8, "3400", Falla::Ocupada, mb::Ignore},
        {1, "100009", Falla::Ocupada, mb::Ok},
        {8, "3400", Falla::Archivo, 0},
        {1, "100009", Falla::Archivo, 0},
    };
    const char* campos = "IdArticulo, DescripcionArticulo, Costo, PrecioOferta, MupActual, Cantidad1";
    // A line stored without its code before lines waited for it: its code cell takes one.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, PrecioOferta, Cantidad2, IDInsert, "
         "IdLista, Finalizado) VALUES ('', '', 0, 0, 6000, 5, 2, '0001', 0)");
    const std::string sinCodigo = scalar("SELECT MAX(ID) FROM V_MV_VOLANDA").toText();
    bool hayRegla = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.columna) + " " + c.tecleado + " " + std::to_string(static_cast<int>(c.falla)));
        if ((c.falla == Falla::Regla) != hayRegla) {
            hayRegla = !hayRegla;
            exec(hayRegla ? "CREATE TRIGGER rechaza BEFORE UPDATE ON V_MV_VOLANDA BEGIN SELECT RAISE(ABORT, 'no se "
                            "admiten cambios'); END"
                          : "DROP TRIGGER rechaza");
        }
        arranca();
        abre("2");
        int r = fila("100002");
        for (int i = 1; c.columna == 1 && i < g().Rows(); ++i)
            if (id(i) == sinCodigo)
                r = i;
        ASSERT_GT(r, 0);
        const std::string linea = id(r);
        std::vector<std::string> antes;
        for (int k = 1; k < g().Cols(); ++k)
            antes.push_back(g().TextMatrix(r, k));
        const std::vector<Variant> guardada = AppFixture::fila("SELECT " + std::string(campos) + " FROM V_MV_VOLANDA WHERE ID = " + linea);
        ado::Connection otra;
        const std::string aparte = file_ + ".aparte";
        if (c.falla == Falla::Ocupada) {
            otra.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=;");
            otra.BeginTrans();
            otra.Execute("UPDATE TA_USUARIOS SET NOMBRE = NOMBRE WHERE 1 = 0");
            user_->watchProgress([](const std::string& t) { return t.find("Esperando a que termine") != std::string::npos; });
            user_->expectMessage("Se dejó de esperar a la base de datos (Cancelar)", c.respuesta);
        } else if (c.falla == Falla::Archivo) {
            closeConnections();
            std::filesystem::rename(file_, aparte);
            user_->expectMessage("El archivo de la base de datos " + file_ + " ya no es el que este programa abrió");
        } else {
            user_->expectMessage("no se admiten cambios", c.respuesta);
        }
        const size_t vistos = user_->shown().size();
        escribe(r, c.columna, c.tecleado);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(cajas(vistos), 1) << "one box says it";
        EXPECT_FALSE(w_->TxtEdit.Visible);
        for (int k = 1; k < g().Cols(); ++k)
            EXPECT_EQ(g().TextMatrix(r, k), antes[static_cast<size_t>(k - 1)]) << "column " << k;

        if (c.falla == Falla::Ocupada) {
            otra.RollbackTrans();
            otra.Close();
            user_->watchProgress({});
        }
        if (c.falla == Falla::Archivo) {
            w_.reset();
            resetAll();
            std::filesystem::rename(aparte, file_);
        }
        EXPECT_EQ(AppFixture::fila("SELECT " + std::string(campos) + " FROM V_MV_VOLANDA WHERE ID = " + linea), guardada);
    }
}

TEST_F(GrabaLineas, AnIdOfAnotherInsertsLineNeverReachesThatLine)
{
    arranca();
    abre("2");
    const std::string ajena = scalar("SELECT MIN(ID) FROM V_MV_VOLANDA WHERE IDInsert = 3").toText();
    const int r = fila("100006");
    g().setTextMatrix(r, g().Cols() - 1, ajena);
    escribe(r, 10, "77");
    EXPECT_EQ(columna("Cantidad1", ajena).toAmount(), Amount::parse("120").value());
    EXPECT_EQ(columna("IDInsert", ajena).toInt(), 3);
}

// The right button (the lookup) on a quantity, the offer or the markup leaves the cell, its line
// and the cursor as they were; on the presentation of a line without a code it looks the code up.
TEST_F(GrabaLineas, TheRightButtonLooksUpOnlyTheCodeOfALineWithoutOne)
{
    arranca();
    abre("2");
    const int r = fila("100006");
    for (const int col : {10, 8, 11, 9}) {
        SCOPED_TRACE(col);
        va(r, col);
        w_->MSFlexGridMouseDown(2, 0);
        EXPECT_EQ(g().Row(), r);
        EXPECT_EQ(g().Col(), col);
        EXPECT_FALSE(w_->TxtEdit.Visible);
    }
    EXPECT_EQ(columna("Cantidad1", id(r)).toAmount(), Amount::parse("60").value());
    EXPECT_EQ(columna("Cantidad2", id(r)).toAmount(), Amount::parse("30").value());
    EXPECT_EQ(columna("PrecioOferta", id(r)).toAmount(), Amount::parse("3161.46").value());
    EXPECT_EQ(columna("MupActual", id(r)).toAmount(), Amount::parse("13.8432").value());
    EXPECT_TRUE(user_->shown().empty());

    const int nueva = lineaNueva();
    va(nueva, 3);
    eligeEnLista({"100009"});
    w_->MSFlexGridMouseDown(2, 0);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(lineas(2, "100009"), 1);
    EXPECT_EQ(sqltext::trim(g().TextMatrix(nueva, 1)), "100009");
    EXPECT_EQ(g().TextMatrix(nueva, 3), "500 ml");
    EXPECT_EQ(columna("Presentacion", id(nueva)).toText(), "500 ml");
    EXPECT_EQ(g().Col(), 8) << "the code stored moves to the offer";
}

// A finalised Insert is never written: not by a lookup on a line added to its grid, nor by storing
// a cell, whatever path gets there.
TEST_F(GrabaLineas, AFinalisedInsertIsNeverWritten)
{
    arranca();
    abre("1");
    ASSERT_TRUE(w_->lblFinalizadaVisible);
    const long antes = filas("V_MV_VOLANDA", 1);
    g().setRows(g().Rows() + 1);   // as a key skipping past the last line adds one
    va(g().Rows() - 1, 1);
    user_->expectMessage("Ya esta finalizado");
    w_->cmdConsultar();
    EXPECT_TRUE(user_->allAnswered()) << "said, and no lookup opened";
    const int r = fila("100001");
    va(r, 10);
    w_->TxtEdit.Text = "0";
    user_->expectMessage("Ya esta finalizado");
    EXPECT_FALSE(w_->UpdateaCampo(w_->TxtEdit));
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(w_->mHayError) << "not taken: the edit that asked puts back what is stored";
    EXPECT_EQ(columna("Cantidad1", id(r)).toAmount(), Amount::parse("24").value());
    EXPECT_EQ(filas("V_MV_VOLANDA", 1), antes);
    // Nor by any statement: the database refuses them.
    for (const char* sql : {"UPDATE V_MV_VOLANDA SET Cantidad1 = 0 WHERE IDInsert = 1",
                            "UPDATE V_MV_VOLANDA SET Finalizado = 0 WHERE IDInsert = 1",
                            "INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', 1, 0)"}) {
        SCOPED_TRACE(sql);
        EXPECT_ANY_THROW(exec(sql));
    }
    EXPECT_EQ(columna("Cantidad1", id(r)).toAmount(), Amount::parse("24").value());
    EXPECT_EQ(filas("V_MV_VOLANDA", 1), antes);
    // An open Insert takes lines and is finalised as ever.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', 2, 0)");
    exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), 4);
}

// Completar checks its column again, whatever the button showed when the cell was entered: on a
// column that takes nothing typed (the description, the cost, the former markup, the ID) it says so
// in the status line, asks nothing and stores nothing.
TEST_F(GrabaLineas, CompletarOnAColumnThatTakesNothingStoresNothing)
{
    arranca();
    abre("2");
    auto lineas2 = [&] {
        return scalar("SELECT group_concat(ID || '|' || IFNULL(IdArticulo, '') || '|' || IFNULL(Costo, '') || '|' || "
                      "IFNULL(MupAnterior, '') || '|' || Cantidad1 || '|' || Cantidad2, ';') FROM "
                      "(SELECT * FROM V_MV_VOLANDA WHERE IDInsert = 2 ORDER BY ID)")
            .toText();
    };
    const std::string antes = lineas2();
    ASSERT_GT(g().Rows(), 2);
    for (const int c : {2, 5, 7, g().Cols() - 1}) {
        SCOPED_TRACE(c);
        va(1, 10);   // the button was lit on a quantity
        g().setCurrentCell(1, c);
        g().setRowSel(g().Rows() - 1);
        w_->lblerror.clear();
        w_->cmdCompletar_Click();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(w_->lblerror,
                  "Ultimo error: Completar copia ofertas, markups y cantidades: la columna elegida no se modifica");
        EXPECT_EQ(lineas2(), antes);
    }
}

// Completar totals the Insert once, when its last line is stored; a cell typed after it is totalled
// at once again. Each time the totals shown are those of the stored lines.
TEST_F(GrabaLineas, CompletarAndTheCellTypedAfterItLeaveTheTotalsOfTheStoredLines)
{
    arranca();
    abre("2");
    ASSERT_GT(g().Rows(), 3);
    const auto total = [&] { return w_->GridTotales.TextMatrix(1, 1); };
    const auto alDia = [&] {
        const std::string mostrado = total();
        w_->Actualizartotales();
        return mostrado == total();
    };
    escribe(1, 10, "7");
    const std::string antes = total();
    va(1, 10);
    g().setRowSel(g().Rows() - 1);
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!");
    {
        SentenciasContadas totales("v.precioOferta, v.costo");
        w_->cmdCompletar_Click();
        EXPECT_EQ(totales.veces, 1);
    }
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_NE(total(), antes);
    EXPECT_TRUE(alDia());

    const std::string completado = total();
    escribe(2, 10, "1");
    EXPECT_NE(total(), completado);
    EXPECT_TRUE(alDia());
}

// Completar does at every row what typing its value there and pressing Enter does: the same texts
// in the grid, the same stored lines, the same messages, for an offer and a markup (each row's
// other of the pair from its cost), quantities, values each column refuses, a line another user
// deleted meanwhile and a line not stored yet.
TEST_F(GrabaLineas, CompletarGivesWhatTypingItsValueOnEveryRowGives)
{
    LocaleScope argentina(argentineLocale());
    arranca();
    exec("CREATE TABLE COPIA_LINEAS AS SELECT * FROM V_MV_VOLANDA WHERE IDInsert = 2");
    const auto devuelve = [&] {
        exec("DELETE FROM V_MV_VOLANDA WHERE IDInsert = 2 AND ID NOT IN (SELECT ID FROM COPIA_LINEAS)");
        exec("INSERT INTO V_MV_VOLANDA SELECT * FROM COPIA_LINEAS WHERE ID NOT IN (SELECT ID FROM V_MV_VOLANDA)");
        for (const char* campo : {"PrecioOferta", "MupActual", "Cantidad1", "Cantidad2"})
            exec(std::string("UPDATE V_MV_VOLANDA SET ") + campo + " = (SELECT C." + campo
                 + " FROM COPIA_LINEAS C WHERE C.ID = V_MV_VOLANDA.ID) WHERE IDInsert = 2");
    };
    const auto guardadas = [&] {
        return scalar("SELECT group_concat(TRIM(IdArticulo) || '|' || IFNULL(PrecioOferta, '-') || '|' || "
                      "IFNULL(MupActual, '-') || '|' || Cantidad1 || '|' || Cantidad2, ';') FROM (SELECT * FROM "
                      "V_MV_VOLANDA WHERE IDInsert = 2 ORDER BY ID)")
            .toText();
    };
    // The rows' texts from row `desde`, but the page's numbers and the lines' IDs.
    const auto textos = [&](int desde) {
        std::vector<std::string> t;
        for (int r = desde; r < g().Rows(); ++r) {
            t.emplace_back();
            for (int c = 1; c < g().Cols() - 1; ++c)
                t.back() += g().TextMatrix(r, c) + "|";
        }
        return t;
    };
    const auto mensajes = [&](size_t desde) {
        std::vector<std::string> m;
        for (size_t i = desde; i < user_->shown().size(); ++i)
            if (user_->shown()[i].kind == "message" && user_->shown()[i].text.find("Esta opcion copia") == std::string::npos
                && user_->shown()[i].text.find("Proceso Finalizado") == std::string::npos)
                m.push_back(user_->shown()[i].text);
        return m;
    };
    // The page as opened, and a line with its code not stored.
    const auto prepara = [&](bool sinGuardar) {
        devuelve();
        abre("2");
        if (sinGuardar)
            g().setTextMatrix(lineaNueva(), 1, "100009");
        return g().Rows() - 1;   // the last row to copy to
    };
    const struct {
        int columna;
        const char* valor;
        int mensajes;   // of typing it on every row
        bool borrada;
        bool sinGuardar;
    } casos[] = {{8, "6000", 0, false, true}, {9, "30", 0, false, false}, {10, "7", 0, false, true},
                 {11, " 2,5 ", 0, false, false}, {10, "", 0, false, false}, {10, "-1", 3, false, false},
                 {11, "abc", 3, false, false}, {8, "-5", 3, false, false}, {9, "-200", 3, false, false},
                 {8, "xyz", 3, false, false}, {10, "4", 1, true, false}, {9, "25", 1, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.columna) + " '" + c.valor + "'" + (c.borrada ? " borrada" : "")
                     + (c.sinGuardar ? " sin guardar" : ""));
        const int ultima = prepara(c.sinGuardar);
        std::vector<std::string> ids;
        for (int r = 1; r <= ultima; ++r)
            ids.push_back(id(r));
        size_t desde = user_->shown().size();
        for (int i = 0; i < c.mensajes; ++i)
            user_->expectMessage("", mb::Ok);
        // Another user deletes the first line as its write starts.
        std::optional<BorradaAlEscribir> otro;
        if (c.borrada)
            otro.emplace(id(1));
        for (const std::string& linea : ids)
            for (int r = 1; r < g().Rows(); ++r)
                if (id(r) == linea && (!linea.empty() || !sqltext::trim(g().TextMatrix(r, 1)).empty())) {
                    escribe(r, c.columna, c.valor);
                    w_->TxtEdit.Visible = false;   // a refused value stays in the editor: dropped, as Esc does
                    break;
                }
        otro.reset();
        EXPECT_TRUE(user_->allAnswered());
        // A refused value's first cell keeps what it was given to copy; the other rows show what is stored.
        const int comparadas = c.mensajes && !c.borrada ? 2 : 1;
        const std::vector<std::string> tecleados = textos(comparadas);
        const std::string tecleadas = guardadas();
        const std::vector<std::string> avisos = mensajes(desde);
        EXPECT_EQ(avisos.size(), static_cast<size_t>(c.mensajes));

        prepara(c.sinGuardar);
        if (c.borrada)
            otro.emplace(id(1));
        va(1, c.columna);
        g().setTextMatrix(1, c.columna, c.valor);   // what the first cell holds
        // The editor left open on it shows the stored text too, and closes.
        w_->TxtEdit.Visible = true;
        w_->TxtEdit.Text = c.valor;
        g().setRowSel(ultima);
        desde = user_->shown().size();
        user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
        for (int i = 0; i < c.mensajes; ++i)
            user_->expectMessage("", mb::Ok);
        user_->expectMessage("Proceso Finalizado!!!");
        w_->cmdCompletar_Click();
        otro.reset();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(guardadas(), tecleadas);
        EXPECT_EQ(mensajes(desde), avisos);
        EXPECT_EQ(textos(comparadas), tecleados);
        if (comparadas == 2)
            EXPECT_EQ(g().TextMatrix(1, c.columna), c.valor);
    }
}

// Seeded random sequences of the clerk's moves on a finalised Insert (typing, Enter, the lookup by
// key and by the right button, a paste, Esc, Ctrl+V's character, Delete, Insert, Completar), each on
// a cell picked at random: after every step its lines are as they were, and every move that would
// change them said it is finalised.
TEST_F(GrabaLineas, NoSequenceOfMovesWritesIntoAFinalisedInsert)
{
    arranca();
    abre("1");
    ASSERT_TRUE(w_->lblFinalizadaVisible);
    auto lineas1 = [&] {
        return scalar("SELECT group_concat(ID || '|' || IFNULL(IdArticulo, '') || '|' || IFNULL(PrecioOferta, '') || '|' || "
                      "IFNULL(MupActual, '') || '|' || Cantidad1 || '|' || Cantidad2 || '|' || Finalizado, ';') FROM "
                      "(SELECT * FROM V_MV_VOLANDA WHERE IDInsert = 1 ORDER BY ID)")
            .toText();
    };
    const std::string antes = lineas1();
    ASSERT_FALSE(antes.empty());
    for (const unsigned semilla : {1u, 66u, 2027u}) {
        std::mt19937 azar(semilla);
        for (int paso = 0; paso < 40; ++paso) {
            const int r = 1 + static_cast<int>(azar() % static_cast<unsigned>(g().Rows() - 1));
            const int c = 1 + static_cast<int>(azar() % static_cast<unsigned>(g().Cols() - 2));
            const int orden = static_cast<int>(azar() % 10);
            SCOPED_TRACE("seed " + std::to_string(semilla) + " step " + std::to_string(paso) + ": move " + std::to_string(orden)
                         + " on " + std::to_string(r) + "," + std::to_string(c));
            va(r, c);
            const bool sinCodigo = sqltext::trim(g().TextMatrix(r, 1)).empty();
            const bool consulta = orden == 2 || orden == 3;
            if (orden == 0 || orden == 4 || orden >= 7 || (consulta && sinCodigo && c <= 4))
                user_->expectMessage("Ya esta finalizado");
            int tecla = 0;
            switch (orden) {
            case 0: tecla = '7'; w_->MSFlexGridKeyPress(tecla); break;
            case 1: tecla = keys::Return; w_->MSFlexGridKeyPress(tecla); break;
            case 2: w_->cmdConsultar(); break;
            case 3: w_->MSFlexGridMouseDown(2, 0); break;
            case 4: w_->pegaEnCelda(" 4321\n"); break;
            case 5: tecla = keys::Escape; w_->MSFlexGridKeyPress(tecla); break;
            case 6: tecla = 22; w_->MSFlexGridKeyPress(tecla); break;
            case 7: tecla = keys::Delete; w_->MSFlexGridKeyDown(tecla, 0); break;
            case 8: tecla = keys::Insert; w_->MSFlexGridKeyDown(tecla, 0); break;
            default: w_->cmdCompletar_Click(); break;
            }
            ASSERT_TRUE(user_->allAnswered());
            EXPECT_FALSE(w_->TxtEdit.Visible);
            ASSERT_EQ(lineas1(), antes);
        }
    }
}

// A stored line's code confirmed again unchanged is in another open Insert only when another one
// holds the article: its own Insert is none.
TEST_F(GrabaLineas, AStoredLinesOwnInsertIsNoOtherOpenInsert)
{
    arranca();
    const struct {
        const char* nombre;
        bool enOtro;
    } casos[] = {{"sólo en este Insert", false}, {"también en el Insert 77, abierto", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.enOtro)
            exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('100006', 77)");
        w_->lblerror.clear();
        abre("2");
        const int r = fila("100006");
        ASSERT_GT(r, 0);
        escribe(r, 1, "100006");
        EXPECT_EQ(w_->lblerror.find("se encuentra en un Insert Abierto") != std::string::npos, c.enOtro) << w_->lblerror;
        EXPECT_EQ(lineas(2, "100006"), 1);
    }
}

} // namespace
} // namespace kvo::test
