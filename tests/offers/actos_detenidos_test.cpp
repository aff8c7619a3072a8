// Acts over many items on the real window (the F6 load, the finalisation, Completar): a failure that
// will repeat (the database file replaced, the disk full) stops the act at the item it met, and one
// box says in Spanish what happened, how many items were done and what to do; a refusal of one item
// alone is told and the rest go on. The disk fills up when the test makes the file KVO_DISCO_LLENO
// names (DiscoLleno.cpp), which its ctest run sets.
#include "VentanaInsertFixture.h"
#include "data/ErrorLog.h"
#include "data/ado/Connection.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "offers/FrmFiltrosCarga.h"
#include "support/LocaleScope.h"
#include <QApplication>
#include <QCheckBox>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sqlite3.h>

namespace kvo::test {
namespace {

namespace fs = std::filesystem;

// What the engine says, which the user is never shown.
const char* const kDelMotor[] = {"database or disk is full", "The transaction", "The statement", "constraint",
                                 "3930 :", "3621 :", "5120 :", "13 :"};

class ActosDetenidos : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        argentina_.emplace(argentineLocale());
        if (const char* m = std::getenv("KVO_DISCO_LLENO"))
            lleno_ = m;
        if (!lleno_.empty())
            fs::remove(lleno_);
    }
    void TearDown() override
    {
        if (!lleno_.empty())
            fs::remove(lleno_);
        VentanaInsert::TearDown();
        argentina_.reset();
    }
    bool conDiscoQueSeLlena()
    {
        return !lleno_.empty();
    }
    void llenaElDisco() { std::ofstream(lleno_) << "lleno\n"; }
    // A backup moved in at the database's name, as a restore does; the program keeps the file it opened.
    void reemplazaLaBase()
    {
        fs::copy_file(file_, file_ + ".copia");
        fs::rename(file_, file_ + ".aparte");
        fs::rename(file_ + ".copia", file_);
    }
    // The texts of the message boxes shown since `desde`.
    std::vector<std::string> cajas(size_t desde)
    {
        std::vector<std::string> textos;
        for (size_t i = desde; i < user_->shown().size(); ++i)
            if (user_->shown()[i].kind == "message")
                textos.push_back(user_->shown()[i].text);
        return textos;
    }
    static void enCastellano(const std::string& texto)
    {
        for (const char* ingles : kDelMotor)
            EXPECT_EQ(texto.find(ingles), std::string::npos) << ingles << " in: " << texto;
    }
    static long lineasDelRegistro()
    {
        std::ifstream in(ErrorLog::defaultPath());
        long n = 0;
        for (std::string l; std::getline(in, l);)
            ++n;
        return n;
    }
    // F6 on Insert 2 with the articles of family 0103; `alAgregar(n)` runs as the progress shows n lines added.
    void cargaF6(std::function<void(long)> alAgregar)
    {
        abreInsert("2");
        clic(2, 10);
        user_->watchProgress([alAgregar = std::move(alAgregar), visto = -1L](const std::string& t) mutable {
            const std::string titulo = "Agregando ";
            if (t.rfind(titulo, 0) == 0) {
                const long n = std::stol(t.substr(titulo.size()));
                if (n != visto)
                    alAgregar(visto = n);
            }
            return false;
        });
        user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
            auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
            f.caja("Familias").Text = "0103";
            f.CmdAceptar_Click();
        });
    }
    // Ticked after its question, answered Yes; `aviso` is the box expected after it.
    void finaliza(const std::string& aviso)
    {
        auto* finalizar = hijo<QCheckBox>("ChkFinalizar");
        user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002 ?", mb::Yes);
        user_->expectMessage(aviso);
        QTest::mouseClick(finalizar, Qt::LeftButton, {}, QPoint(8, finalizar->height() / 2));
        espera();
    }

    std::string lleno_;
    std::optional<LocaleScope> argentina_;
};

// The file replaced after two articles went in: the third one's write is refused and the load stops
// there, with one box that names the file, the two lines added and what to do; the error log gets a
// few lines, not some for every article left.
TEST_F(ActosDetenidos, AnF6LoadWhoseFileIsReplacedStopsWithOneBox)
{
    bool reemplazada = false;
    cargaF6([&](long n) {
        if (n == 2 && !reemplazada) {
            reemplazaLaBase();
            reemplazada = true;
        }
    });
    const long registro = lineasDelRegistro();
    user_->expectMessage("El archivo de la base de datos " + file_ + " ya no es el que este programa abrió");
    const size_t vistos = user_->shown().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    ASSERT_TRUE(reemplazada);
    const std::vector<std::string> textos = cajas(vistos);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_NE(textos[0].find("Cierre el programa y vuelva a abrirlo"), std::string::npos) << textos[0];
    EXPECT_NE(textos[0].find("Se agregaron satisfactoriamente 2 Items"), std::string::npos) << textos[0];
    EXPECT_NE(textos[0].find("Se detuvo el proceso"), std::string::npos) << textos[0];
    enCastellano(textos[0]);
    EXPECT_LE(lineasDelRegistro() - registro, 3);
}

// The disk full after two articles: one box names the disk of the database's file, the two lines
// added and what to do, in Spanish; once space is freed the two lines are there and no more.
TEST_F(ActosDetenidos, AnF6LoadOnAFullDiskStopsWithOneBoxInSpanish)
{
    if (!conDiscoQueSeLlena())
        GTEST_SKIP() << "its ctest run on the virtual display gives the disk that fills up";
    const long antes = filas("V_MV_VOLANDA", 2);
    cargaF6([&](long n) {
        if (n == 2)
            llenaElDisco();
    });
    user_->expectMessage("El disco donde está la base de datos " + file_ + " está lleno");
    const size_t vistos = user_->shown().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    const std::vector<std::string> textos = cajas(vistos);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_NE(textos[0].find("Libere espacio en ese disco"), std::string::npos) << textos[0];
    EXPECT_NE(textos[0].find("Se agregaron satisfactoriamente 2 Items"), std::string::npos) << textos[0];
    enCastellano(textos[0]);
    fs::remove(lleno_);
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), antes + 2);
}

// A rule of the database made during the load refuses its second article: the refusal is told with
// the rule's own text, the articles after it are added, and the closing message names the one not
// stored.
TEST_F(ActosDetenidos, AnF6LoadGoesOnPastAnArticleTheDatabaseRefuses)
{
    const long antes = filas("V_MV_VOLANDA", 2);
    cargaF6([](long) {});
    std::string primero, rechazado;
    // The progress names the article before its line is written ("Agregando 1 Articulos\ncode\n|"),
    // and again after it, the count then taking it in.
    user_->watchProgress([&](const std::string& t) {
        if (!rechazado.empty() || t.rfind("Agregando 1 Articulos\n", 0) != 0)
            return false;
        const size_t desde = t.find('\n') + 1;
        const std::string codigo = t.substr(desde, t.find('\n', desde) - desde);
        if (primero.empty() || codigo == primero) {
            primero = codigo;
            return false;
        }
        rechazado = codigo;
        ado::Connection otra;
        otra.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=;");
        otra.Execute("CREATE TRIGGER rechaza_uno BEFORE INSERT ON V_MV_VOLANDA WHEN TRIM(NEW.IdArticulo) = '"
                     + rechazado + "' BEGIN SELECT RAISE(ABORT, 'El articulo " + rechazado
                     + " no va en este Insert'); END");
        otra.Close();
        return false;
    });
    user_->expectMessage("no va en este Insert");
    user_->expectMessage("Se agregaron satisfactoriamente");
    const size_t vistos = user_->shown().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    ASSERT_FALSE(rechazado.empty());
    const std::vector<std::string> textos = cajas(vistos);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0], "El articulo " + rechazado + " no va en este Insert");
    const long agregadas = filas("V_MV_VOLANDA", 2) - antes;
    EXPECT_GE(agregadas, 3);
    EXPECT_NE(textos[1].find("Se agregaron satisfactoriamente " + std::to_string(agregadas) + " Items"),
              std::string::npos)
        << textos[1];
    EXPECT_NE(textos[1].find("No se pudieron grabar: " + rechazado), std::string::npos) << textos[1];
    EXPECT_EQ(textos[1].find("Se detuvo"), std::string::npos) << textos[1];
}

// The disk full at the second of Insert 2's three articles: one box says so, that the first one's
// offer stands published and that the Insert was not finalised; nothing is said per article.
TEST_F(ActosDetenidos, AFinalisationOnAFullDiskStopsWithOneBox)
{
    if (!conDiscoQueSeLlena())
        GTEST_SKIP() << "its ctest run on the virtual display gives the disk that fills up";
    abreInsert("2");
    user_->watchProgress([&](const std::string& t) {
        if (t.find("2 de 3 Pagina: 1 de 1") != std::string::npos)
            llenaElDisco();
        return false;
    });
    const size_t vistos = user_->shown().size();
    const long registro = lineasDelRegistro();
    finaliza("El disco donde está la base de datos " + file_ + " está lleno");
    EXPECT_TRUE(user_->allAnswered());
    // The failed batch and its record that could not be written; no article after it is tried.
    EXPECT_LE(lineasDelRegistro() - registro, 2);
    fs::remove(lleno_);
    const std::vector<std::string> textos = cajas(vistos);
    ASSERT_EQ(textos.size(), 2u);   // the question, then the one box
    EXPECT_NE(textos[1].find("se publicó la oferta de 1 articulo en las listas de precios"), std::string::npos)
        << textos[1];
    EXPECT_NE(textos[1].find("NO fue finalizado"), std::string::npos) << textos[1];
    EXPECT_EQ(textos[1].find("Corrija el problema"), std::string::npos) << textos[1];
    enCastellano(textos[1]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDINSERT = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), 0);
}

// The file replaced at the second article: the finalisation stops there with one box whose remedy is
// to close the program, not to finalise again at once.
TEST_F(ActosDetenidos, AFinalisationWhoseFileIsReplacedStopsWithOneBox)
{
    abreInsert("2");
    bool reemplazada = false;
    user_->watchProgress([&](const std::string& t) {
        if (!reemplazada && t.find("2 de 3 Pagina: 1 de 1") != std::string::npos) {
            reemplazaLaBase();
            reemplazada = true;
        }
        return false;
    });
    const size_t vistos = user_->shown().size();
    finaliza("ya no es el que este programa abrió");
    EXPECT_TRUE(user_->allAnswered());
    const std::vector<std::string> textos = cajas(vistos);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_NE(textos[1].find("Cierre el programa y vuelva a abrirlo"), std::string::npos) << textos[1];
    EXPECT_NE(textos[1].find("se publicó la oferta de 1 articulo"), std::string::npos) << textos[1];
    EXPECT_EQ(textos[1].find("Corrija el problema"), std::string::npos) << textos[1];
    enCastellano(textos[1]);
}

// Completar with the disk full: the first line it writes is refused and the copy stops there, with
// one box for the whole act, not one for each line; the line it copies from keeps its value.
TEST_F(ActosDetenidos, CompletarOnAFullDiskStopsWithOneBox)
{
    if (!conDiscoQueSeLlena())
        GTEST_SKIP() << "its ctest run on the virtual display gives the disk that fills up";
    abreInsert("2");
    const std::string guardadas = scalar("SELECT GROUP_CONCAT(Cantidad1, ';') FROM V_MV_VOLANDA WHERE IDInsert = 2").toText();
    clic(1, 10);
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(3, 10));
    espera();
    llenaElDisco();
    user_->expectMessage("Muy importante", mb::Yes);
    user_->expectMessage("El disco donde está la base de datos " + file_ + " está lleno");
    const size_t vistos = user_->shown().size();
    // The lines' writes as the engine runs them, their values written in: the first line's, which
    // went in, and the second's, refused; none is tried after it.
    std::set<std::string> escrituras;
    sqlite3* db = static_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle();
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* vistas, void* sentencia, void*) {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(sentencia));
            if (sql && std::regex_search(sql, std::regex("^\\s*UPDATE\\s+V_MV_VOLANDA\\b", std::regex::icase)))
                static_cast<std::set<std::string>*>(vistas)->insert(sql);
            sqlite3_free(sql);
            return 0;
        },
        &escrituras);
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    EXPECT_EQ(escrituras.size(), 2u);
    EXPECT_TRUE(user_->allAnswered());
    fs::remove(lleno_);
    const std::vector<std::string> textos = cajas(vistos);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_NE(textos[1].find("Se detuvo Completar: 1 linea tomó el valor copiado"), std::string::npos) << textos[1];
    enCastellano(textos[1]);
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(Cantidad1, ';') FROM V_MV_VOLANDA WHERE IDInsert = 2").toText(), guardadas);
}

// The F6 load ends, then its lines that wait for the day's quotation are completed: a failure that
// repeats there (the file replaced as the load's last line went in, today's quotation come
// meanwhile) belongs to no act over many items any more, and its own box says it.
TEST_F(ActosDetenidos, AFailureAfterTheF6LoadIsToldByItsOwnBox)
{
    const std::string hoy = DateTime::now().datePart().toDayFirst();
    const std::string manana = DateTime::now().datePart().addDays(1).toDayFirst();
    exec("DELETE FROM TA_COTIZACION WHERE FECHA_HORA >= '" + hoy + "' AND FECHA_HORA < '" + manana + "'");
    abre();
    cargaNueva();
    bool reemplazada = false;
    user_->watchProgress([&](const std::string& t) {
        if (!reemplazada && t.rfind("Agregando 12 Articulos\n", 0) == 0) {
            exec("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('" + DateTime::now().toIsoDate()
                 + " 23:59:59', 1250)");
            reemplazaLaBase();
            reemplazada = true;
        }
        return false;
    });
    user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = "0101";
        f.CmdAceptar_Click();
    });
    user_->expectMessage("Se agregaron satisfactoriamente 12 Items");
    user_->expectMessage("El archivo de la base de datos " + file_ + " ya no es el que este programa abrió");
    const size_t vistos = user_->shown().size();
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(reemplazada);
    EXPECT_TRUE(user_->allAnswered());
    const std::vector<std::string> textos = cajas(vistos);
    ASSERT_GE(textos.size(), 2u);
    EXPECT_EQ(textos[0].find("Se detuvo"), std::string::npos) << textos[0];
    EXPECT_NE(textos[1].find("Cierre el programa y vuelva a abrirlo"), std::string::npos) << textos[1];
}

} // namespace
} // namespace kvo::test
