// The article search by code on a small embedded database: the order of the queries, the
// prefixes, the scale labels, supplier codes and failures.
#include "ArticulosDb.h"
#include "app/BuscaArticulo.h"
#include "app/ConsultasArticulo.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

class BuscaArticulo : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string cols = "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, CODIGOBARRA, "
                                 "CODIGOBARRADUN, UD_TTE, CODIGOBARRA1, UMCB1, CODIGOBARRA2, UMCB2, CODIGOBARRA3, "
                                 "UMCB3, CODIGOBARRA4, UMCB4, CODIGOARTPROVEEDOR, CUENTAPROVEEDOR) VALUES ";
        const char* filas[] = {
            "('X100', 'Yerba mate suave 1 kg', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('COD1', 'Por su código', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('BAR1', 'Por el código de barras', 'UN', '7790000000017', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('DUN1', 'Por el código de la caja', 'UN', NULL, '17790000000024', 'CJ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('ALT1', 'Primer alternativo', 'UN', NULL, NULL, NULL, '7790000000031', 'PK', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('ALT2', 'Segundo alternativo', 'LT', NULL, NULL, NULL, NULL, NULL, '7790000000048', NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('ALT3', 'Tercer alternativo', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '7790000000055', 'BL', NULL, NULL, NULL, NULL)",
            "('ALT4', 'Cuarto alternativo', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '7790000000062', 'DOC', NULL, NULL)",
            "('PROV', 'Por el código del proveedor', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'XP-77', 'PR0001')",
            "('LISTA', 'Por la lista del proveedor', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'XP-88', 'PR0002')",
            "('12A45', 'Código con A', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('45', 'Vino por lote', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('1234', 'Jamón cocido', 'KG', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('12345', 'Queso cremoso', 'KG', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('123456', 'Salame', 'KG', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('D''AGOSTINO', 'Con apóstrofo', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('ABC', 'Tres letras', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('OTRO3', 'Barra de tres letras', 'UN', 'ABC', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('ABCD', 'Cuatro letras', 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('OTRO4', 'Barra de cuatro letras', 'UN', 'ABCD', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
            "('SINDESC', NULL, 'UN', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
        };
        for (const char* fila : filas)
            db_.exec(cols + fila);
        db_.exec("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                 "VALUES ('C001', 'C', 'LISTA', 'LP-500', 'CJ')");
        db_.exec("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                 "VALUES ('0001', 'V', 'COD1', 'LP-600', 'UN')");
    }

    ArticuloEncontrado busca(const std::string& codigo, const OpcionesCodigo& opciones = {}, bool esCodigoBarra = false,
                             const std::string& cuenta = "", const std::string& lista = "", bool soloLectura = true)
    {
        BusquedaArticulo b;
        b.codigo = codigo;
        b.esCodigoBarra = esCodigoBarra;
        b.cuentaProveedor = cuenta;
        b.idLista = lista;
        b.soloLectura = soloLectura;
        return BuscaArticuloPorCodigo(db_.db(), b, rs_, opciones);
    }

    // The unit the matching query added after every column (the second IDUNIDAD of the barcode searches).
    std::string ultimaColumna() { return rs_.Fields(rs_.FieldCount() - 1).Value().toText(); }

    ScriptedUi ui_;
    ArticulosDb db_{testName() + ".db"};
    ado::Recordset rs_;
};

struct SecuenciaCase {
    const char* codigo;
    const char* articulo;
    const char* consulta;   // text of the query that found it
    const char* unidadDeLaBarra;
};

// Each code is held by one column only, so the query that finds it is the one that looks there.
TEST_F(BuscaArticulo, EachQueryOfTheSequenceInTurn)
{
    const SecuenciaCase casos[] = {
        {"COD1", "COD1", "WHERE IDARTICULO = ?", nullptr},
        {"7790000000017", "BAR1", "WHERE codigobarra =  ?", nullptr},
        {"17790000000024", "DUN1", "WHERE CODIGOBARRADUN = ?", "CJ"},
        {"7790000000031", "ALT1", "WHERE CODIGOBARRA1 = ?", "PK"},
        {"7790000000048", "ALT2", "WHERE CODIGOBARRA2 = ?", "LT"},
        {"7790000000055", "ALT3", "WHERE CODIGOBARRA3 = ?", "BL"},
        {"7790000000062", "ALT4", "WHERE CODIGOBARRA4 = ?", "DOC"},
        {"cod1 ", "COD1", "WHERE IDARTICULO = ?", nullptr},   // the key form and the server's text comparison
    };
    for (const auto& c : casos) {
        const ArticuloEncontrado r = busca(c.codigo);
        ASSERT_TRUE(r.encontrado) << c.codigo;
        EXPECT_EQ(r.codigo, c.articulo);
        EXPECT_NE(rs_.Source().find(c.consulta), std::string::npos) << c.codigo << ": " << rs_.Source();
        EXPECT_EQ(rs_.Fields("IDARTICULO").Value().toText(), c.articulo);
        // UDBASE is the article's own unit; the barcode searches add the unit of the barcode.
        EXPECT_EQ(r.udBase, rs_.Fields("IDUNIDAD").Value().toText());
        if (c.unidadDeLaBarra)
            EXPECT_EQ(ultimaColumna(), c.unidadDeLaBarra) << c.codigo;
        EXPECT_FALSE(r.cantidad);
        EXPECT_FALSE(r.nroLote);
    }
    EXPECT_TRUE(ui_.shown().empty());
}

struct ComparadoCase {
    const char* codigo;
    const char* cuenta;
    const char* lista;
    const char* articulo;   // nullptr: nothing found
    const char* consulta;   // text of the query that found it
};

// The code, list and account go to the database as values, not inside the text: each column
// compares them as the server compares text (case, accents and trailing blanks do not count), an
// apostrophe is the character itself, and nothing in a value reaches the statement.
TEST_F(BuscaArticulo, ValuesCompareAsTheServerComparesText)
{
    const ComparadoCase casos[] = {
        {"d'agostino", "", "", "D'AGOSTINO", "WHERE IDARTICULO = ?"},
        {"àbcd", "", "", "ABCD", "WHERE IDARTICULO = ?"},
        {" 17790000000024  ", "", "", "DUN1", "WHERE CODIGOBARRADUN = ?"},
        {"7790000000062 ", "", "", "ALT4", "WHERE CODIGOBARRA4 = ?"},
        {"xp-77", "pr0001", "", "PROV", "CodigoArtProveedor = ?"},
        {"lp-500", "PR0002", "c001 ", "LISTA", "WHERE idarticulo = ?"},
        {"D''AGOSTINO", "", "", nullptr, nullptr},   // the apostrophes as typed, not undone
        {"X100' OR '1'='1", "", "", nullptr, nullptr},
        {"XP-7", "PR0001", "", nullptr, nullptr},    // no partial match
        {"LP-500", "PR0002", "C00", nullptr, nullptr},
        {"XP-77", "PR0001' OR '1'='1", "", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        const ArticuloEncontrado r = busca(c.codigo, {}, false, c.cuenta, c.lista);
        EXPECT_EQ(r.encontrado, c.articulo != nullptr) << c.codigo;
        if (!c.articulo)
            continue;
        EXPECT_EQ(r.codigo, c.articulo) << c.codigo;
        EXPECT_EQ(rs_.Fields("IDARTICULO").Value().toText(), c.articulo) << c.codigo;
        EXPECT_NE(rs_.Source().find(c.consulta), std::string::npos) << c.codigo << ": " << rs_.Source();
    }
    EXPECT_TRUE(ui_.shown().empty());
}

// What the text form had between its quotes: trimmed, brought to the key's width.
TEST(ConsultasArticulo, KeysAtTheirWidth)
{
    EXPECT_EQ(ConsultasArticulo::clave(" d'Agostino ").toText(), "d'Agostino" + std::string(15, ' '));
    EXPECT_EQ(ConsultasArticulo::clave(std::string(26, 'X')).toText(), std::string(26, 'X'));
    EXPECT_EQ(ConsultasArticulo::claveLista(" C1 ").toText(), "C1  ");
}

// Searched as a barcode first, an article code is found by the eighth query, the article code again.
TEST_F(BuscaArticulo, TheArticleCodeAgainAfterTheBarcodes)
{
    const ArticuloEncontrado r = busca("X100", {}, true);
    ASSERT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, "X100");
    EXPECT_TRUE(r.esCodigoBarra);
    EXPECT_NE(rs_.Source().find("UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"), std::string::npos) << rs_.Source();
    EXPECT_EQ(r.udBase, "UN");
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BuscaArticulo, UnknownCode)
{
    const ArticuloEncontrado r = busca("NOEXISTE");
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.codigo, "NOEXISTE");
    EXPECT_EQ(r.udBase, "");
    EXPECT_FALSE(r.descripcion);
    // The recordset of the last query (the article code again), with no row.
    ASSERT_EQ(rs_.State(), ado::adStateOpen);
    EXPECT_TRUE(rs_.Eof());
    EXPECT_NE(rs_.Source().find("WHERE IDARTICULO = ?"), std::string::npos);
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BuscaArticulo, FoundRowGivesCodeDescriptionAndUnit)
{
    const ArticuloEncontrado r = busca("X100");
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.descripcion, "Yerba mate suave 1 kg");
    EXPECT_EQ(r.udBase, "UN");
    EXPECT_EQ(rs_.Fields("UDBASE").Value().toText(), "UN");
    EXPECT_EQ(busca("SINDESC").descripcion, "");
    EXPECT_TRUE(busca("D'AGOSTINO").encontrado);
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BuscaArticulo, BarcodeFirstOnlyForCodesLongerThanThree)
{
    // Three characters: searched by article code first, and no longer a barcode.
    ArticuloEncontrado r = busca("ABC", {}, true);
    EXPECT_EQ(r.codigo, "ABC");
    EXPECT_FALSE(r.esCodigoBarra);
    // Four: the main barcode comes first.
    r = busca("ABCD", {}, true);
    EXPECT_EQ(r.codigo, "OTRO4");
    EXPECT_TRUE(r.esCodigoBarra);
    EXPECT_NE(rs_.Source().find("UDBASE FROM V_MA_ARTICULOS WHERE codigobarra =  ?"), std::string::npos);
    r = busca("ABCD", {}, false);
    EXPECT_EQ(r.codigo, "ABCD");
}

TEST_F(BuscaArticulo, QuantityPrefix)
{
    LocaleScope argentina(argentineLocale());
    ArticuloEncontrado r = busca("3*X100");
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, "X100");
    EXPECT_EQ(r.cantidad, 3.0);
    r = busca("1,5* X100");
    EXPECT_EQ(r.codigo, "X100");
    EXPECT_EQ(r.cantidad, 1.5);
    r = busca("0*X100");   // searched as typed
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.codigo, "0*X100");
    EXPECT_EQ(r.cantidad, 0.0);
    OpcionesCodigo maestro;
    maestro.maestroArticulos = true;
    r = busca("3*X100", maestro);
    EXPECT_FALSE(r.encontrado);
    EXPECT_FALSE(r.cantidad);
}

TEST_F(BuscaArticulo, LotPrefix)
{
    OpcionesCodigo lotes;
    lotes.asignaLoteAutomatico = true;
    ArticuloEncontrado r = busca("7A45", lotes);
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, "45");
    EXPECT_EQ(r.nroLote, "7");
    r = busca("A45", lotes);
    EXPECT_EQ(r.codigo, "45");
    EXPECT_EQ(r.nroLote, "");
    r = busca("3*7a45", lotes);
    EXPECT_EQ(r.codigo, "45");
    EXPECT_EQ(r.nroLote, "7");
    EXPECT_EQ(r.cantidad, 3.0);
    // An article whose own code looks like a lot prefix is found by its code, with no lot.
    r = busca("12A45", lotes);
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, "12A45");
    EXPECT_FALSE(r.nroLote);
    // Without automatic lots the text is a code.
    r = busca("7A45");
    EXPECT_FALSE(r.encontrado);
    EXPECT_FALSE(r.nroLote);
    EXPECT_TRUE(ui_.shown().empty());
}

// A 13-digit label beginning with 2: the mask's characters from position 2 (3 or 4 for the shorter
// masks), the amount 01250 at positions 8 to 12, a check digit last.
std::string etiqueta(const std::string& mascara, const std::string& codigo)
{
    std::string s(13, '0');
    s[0] = '2';
    s[12] = '7';
    size_t c = 0;
    const size_t inicio = 13 - mascara.size() - 1;
    for (size_t i = 0; i < mascara.size(); ++i)
        if (mascara[i] == 'C')
            s[inicio + i] = codigo.at(c++);
    s.replace(7, 5, "01250");
    return s;
}

struct MascaraCase {
    const char* mascara;
    const char* articulo;
    std::optional<double> cantidad;
    bool importe;
};

TEST_F(BuscaArticulo, EachScaleLabelMask)
{
    const MascaraCase casos[] = {
        {"CCCC0TTTTTT", "1234", 1.0, false},    {"CCCCCTTTTTT", "12345", 1.0, false},
        {"CCCCC0PPPPP", "12345", std::nullopt, false}, {"CCCCC0QQQQQ", "12345", std::nullopt, false},
        {"CCCCCCPPPPP", "123456", 1.25, false}, {"CCCCCTTTTT", "12345", 1.0, true},
        {"CCCCTTTTT", "1234", 1.0, true},       {"CCCCCCQQQQQ", "123456", 1.25, false},
        {"00CCCCPPPPP", "1234", 1.25, false},   {"00CCCCQQQQQ", "1234", 1.25, false},
        {"0CCCCCPPPPP", "12345", 1.25, false},  {"0CCCCCQQQQQ", "12345", 1.25, false},
    };
    for (const auto& c : casos) {
        OpcionesCodigo o;
        o.mascaraBalanza = c.mascara;
        o.decimalesBalanza = "3";
        const std::string label = etiqueta(c.mascara, c.articulo);
        ArticuloEncontrado r = busca(label, o, true);
        EXPECT_TRUE(r.encontrado) << c.mascara << ' ' << label;
        EXPECT_EQ(r.codigo, c.articulo) << c.mascara << ' ' << label;
        EXPECT_EQ(r.cantidad, c.cantidad) << c.mascara;
        EXPECT_EQ(r.importe, c.importe ? std::optional<Amount>(Amount::fromUnits(12500)) : std::nullopt) << c.mascara;
        // The negative label.
        r = busca("-" + label, o, true);
        EXPECT_EQ(r.codigo, c.articulo) << c.mascara;
        if (c.cantidad)
            EXPECT_EQ(r.cantidad, -*c.cantidad) << c.mascara;
    }
    // Without a mask (as the program runs) a label is searched as typed.
    const ArticuloEncontrado r = busca(etiqueta("0CCCCCPPPPP", "12345"), {}, true);
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.codigo, "2012345012507");
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BuscaArticulo, SupplierCodes)
{
    // Through the supplier's purchase list: the list row gives the article.
    ArticuloEncontrado r = busca("LP-500", {}, false, "PR0002", "C001");
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, "LISTA");
    EXPECT_EQ(rs_.Fields("IDARTICULO").Value().toText(), "LISTA");
    EXPECT_NE(rs_.Source().find("WHERE idarticulo = ?"), std::string::npos);
    EXPECT_EQ(r.udBase, "UN");
    // A list code given without its key width.
    EXPECT_TRUE(busca("LP-500", {}, false, "PR0002", " C001 ").encontrado);
    // A sale list is no purchase list.
    EXPECT_FALSE(busca("LP-600", {}, false, "PR0001", "0001").encontrado);
    // By the article's own supplier code and account, with or without a list that lacks it.
    r = busca("XP-77", {}, false, " PR0001 ");
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.codigo, "PROV");
    EXPECT_NE(rs_.Source().find("CodigoArtProveedor = ?"), std::string::npos);
    EXPECT_TRUE(busca("XP-77", {}, false, "PR0001", "C001").encontrado);
    EXPECT_FALSE(busca("XP-77", {}, false, "PR0002").encontrado);   // another supplier's account
    // No account: supplier codes are not searched.
    EXPECT_FALSE(busca("XP-77").encontrado);
    EXPECT_FALSE(busca("XP-77'; DROP TABLE V_MA_ARTICULOS; --", {}, false, "PR0001' OR '1'='1").encontrado);
    EXPECT_TRUE(busca("X100").encontrado);
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(BuscaArticulo, EditableWhenNotReadOnly)
{
    const ArticuloEncontrado r = busca("COD1", {}, false, "", "", false);
    ASSERT_TRUE(r.encontrado);
    EXPECT_EQ(rs_.LockType(), ado::adLockOptimistic);
    EXPECT_EQ(rs_.CursorType(), ado::adOpenDynamic);
}

TEST_F(BuscaArticulo, FailingQueryAskedAndLeft)
{
    db_.exec("DROP VIEW VT_MA_ARTICULOS");
    db_.exec("DROP TABLE V_MA_ARTICULOS");
    ui_.expectMessage("", mb::Abort);   // the open's own dialog
    ui_.expectMessage("", mb::Abort);   // the search's: give up
    const ArticuloEncontrado r = busca("COD1");
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.codigo, "COD1");
}

TEST_F(BuscaArticulo, FailingQueriesSkippedOneByOne)
{
    // Going on after each failure runs the rest of the sequence: eight queries, two dialogs each.
    db_.exec("DROP VIEW VT_MA_ARTICULOS");
    db_.exec("DROP TABLE V_MA_ARTICULOS");
    for (int i = 0; i < 8; ++i) {
        ui_.expectMessage("", mb::Ignore);
        ui_.expectMessage("", mb::Ignore);
    }
    const ArticuloEncontrado r = busca("COD1");
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.udBase, "");
}

TEST_F(BuscaArticulo, SessionSettingsOnTheMainConnection)
{
    gDB->gCnn.OpenForSetup(db_.connectionText());
    gDB->gOpenFlag = true;
    gDB->gEsAdmin = true;
    gAsignaLoteAutomatico = true;
    gMascaraBalanza = "CCCCTTTTT";
    gDecimalesBalanza = "2";
    BusquedaArticulo b;
    b.codigo = "7A45";
    ArticuloEncontrado r = BuscaArticuloPorCodigo(b, rs_);
    EXPECT_EQ(r.codigo, "45");
    EXPECT_EQ(r.nroLote, "7");
    b.codigo = "2001234012994";
    r = BuscaArticuloPorCodigo(b, rs_);
    EXPECT_EQ(r.codigo, "1234");
    EXPECT_EQ(r.importe, Amount::fromUnits(129900));
    rs_.Close();
    gAsignaLoteAutomatico = false;
    gMascaraBalanza.clear();
    gDecimalesBalanza.clear();
    gDB.release();
}

struct MaestroCase {
    const char* ejecutable;
    bool maestro;
};

TEST(EsMaestroDeArticulos, ByExecutableName)
{
    const MaestroCase casos[] = {
        {"kvoarticulos", true}, {"KVOARTICULOS.EXE", true}, {"/opt/kvo/MaestroArticulos", true},
        {"insertos", false}, {"kvoarticulos2", false}, {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(esMaestroDeArticulos(c.ejecutable), c.maestro) << c.ejecutable;
}

} // namespace
} // namespace kvo::test
