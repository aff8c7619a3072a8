// What an act cut short leaves behind, on the real window: an Insert opened while another
// workstation writes and the wait given up, the database file replaced under the window, a
// finalisation whose wait is given up. Nothing stays held, nothing is reported done that was not.
#include "VentanaInsertFixture.h"
#include "data/ado/Connection.h"
#include "data/ado/EngineSession.h"
#include "platform/LiveLock.h"
#include "support/FormasDeSalir.h"
#include "support/LocaleScope.h"
#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <filesystem>

namespace kvo::test {
namespace {

namespace fs = std::filesystem;

class ActosInterrumpidos : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        argentina_.emplace(argentineLocale());
        otra_.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=;");
    }
    void TearDown() override
    {
        if (otra_.State() == ado::adStateOpen && otra_.session().transactionLevel() > 0)
            otra_.RollbackTrans();
        otra_.Close();
        VentanaInsert::TearDown();
        argentina_.reset();
    }
    // Another workstation starts writing and holds the database until it is done.
    void otraEstacionGraba()
    {
        otra_.BeginTrans();
        otra_.Execute("UPDATE TA_USUARIOS SET NOMBRE = NOMBRE WHERE 1 = 0");
    }
    // Cancelar on "Esperando la base de datos" whenever it shows.
    static bool cancelaLaEspera(const std::string& t) { return t.find("Esperando a que termine") != std::string::npos; }
    LiveLock::Result otroPrograma(int64_t n)
    {
        std::optional<LiveLock> lock;
        std::string motivo;
        return LiveLock::tryTake(LiveLock::lockFileOf(fs::canonical(file_).string()), n, lock, motivo);
    }
    // A click on the cell, `texto` typed into whatever has the focus, and the cell left the way `s`
    // (a click goes to the offer of another row).
    void tecleaYSale(int r, int c, const QString& texto, Salida s)
    {
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(r, c));
        espera();
        QTest::keyClicks(foco(), texto.left(1));
        espera();
        ASSERT_TRUE(editor().isVisible()) << r << "," << c;
        QTest::keyClicks(foco(), texto.mid(1));
        sale(s, {.clicCelda = [&] {
                     QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, vista().cellRect(r == 1 ? 2 : 1, 8).center());
                 }});
    }
    std::vector<std::string> fila(int r)
    {
        std::vector<std::string> celdasDeFila;
        for (int c = 1; c < celdas().Cols(); ++c)
            celdasDeFila.push_back(celdas().TextMatrix(r, c));
        return celdasDeFila;
    }
    long cajas(size_t desde)
    {
        return std::count_if(user_->shown().begin() + static_cast<long>(desde), user_->shown().end(),
                             [](const ScriptedUi::Shown& v) { return v.kind == "message"; });
    }

    ado::Connection otra_;
    std::optional<LocaleScope> argentina_;
};

// User 1 types 2 while another workstation writes, gives up the wait and is told so; the writer
// lets go: another program takes Insert 2 while this one runs on, and this one opens it afterwards.
TEST_F(ActosInterrumpidos, AnOpenWhoseWaitIsGivenUpHoldsNothing)
{
    usaComando("VENTAS1", kClaveVentas1);
    abre();
    otraEstacionGraba();
    user_->watchProgress(cancelaLaEspera);
    user_->expectMessage("Se dejó de esperar a la base de datos (Cancelar)");
    tecleaNumero("2");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(reserva(2).isEmpty());
    otra_.RollbackTrans();
    user_->watchProgress({});
    EXPECT_EQ(otroPrograma(2), LiveLock::Result::Taken);

    tecleaNumero("2");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(reserva(2).toText(), propietario());
    EXPECT_EQ(otroPrograma(2), LiveLock::Result::Held);
}

// The database file is moved aside and a copy moved in while Insert 2 is open: the offer typed is
// refused and the line shows what it had, however the cell is left; the first refusal is the one
// box that tells the file is gone, later ones are each edit's own. Grabar says nothing was saved,
// and the file at the name keeps what it had.
TEST_F(ActosInterrumpidos, AReplacedDatabaseFileGetsNoEditAndNoSave)
{
    abreInsert("2");
    const int r = filaDe("100002");
    ASSERT_GT(r, 0);
    const std::string id = celdas().TextMatrix(r, celdas().Cols() - 1);
    const std::string antes = linea(r, "PrecioOferta");
    const std::vector<std::string> mostrada = fila(r);
    otra_.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    otra_.Close();
    fs::copy_file(file_, file_ + ".copia");
    fs::rename(file_, file_ + ".aparte");
    fs::rename(file_ + ".copia", file_);

    for (Salida s : {Salida::Enter, Salida::Tab, Salida::ClicCelda}) {
        SCOPED_TRACE(nombre(s));
        if (s == Salida::Enter)
            user_->expectMessage("El archivo de la base de datos " + file_ + " ya no es el que este programa abrió");
        else
            user_->expectMessage("ya no es el que este programa abrió", mb::Abort);   // the edit's own error
        const size_t vistos = user_->shown().size();
        tecleaYSale(r, 8, "3400", s);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(cajas(vistos), 1);
        EXPECT_FALSE(editor().isVisible());
        EXPECT_EQ(fila(r), mostrada);
    }
    user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000002 ?", mb::Yes);
    user_->expectMessage("ya no es el que este programa abrió");
    tecla(&vista(), Qt::Key_F8);
    EXPECT_TRUE(user_->allAnswered());
    for (const auto& visto : user_->shown())
        EXPECT_EQ(visto.text.find("grabado correctamente"), std::string::npos);
    EXPECT_EQ(caja(campo::Numero)->text(), "00000002");

    otra_.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file_ + ";UId=ADMIN;Pwd=;");
    auto rs = otra_.Execute("SELECT PrecioOferta FROM V_MV_VOLANDA WHERE ID = " + id);
    EXPECT_EQ(rs->Fields(0L).Value().toText(), antes);
}

// Another workstation holds the database while user 1 types 3400 into line 1's offer and presses
// Enter; during the wait the file is moved aside with its log and a copy moved in, as a restore
// does, and the other workstation lets go. The edit is refused with the one box that says the file
// is gone, the line shows what it had, and neither file holds 3400.
TEST_F(ActosInterrumpidos, AnEditThatWaitedWhileTheFileWasReplacedIsRefused)
{
    abreInsert("2");
    const int r = filaDe("100002");
    ASSERT_GT(r, 0);
    const std::string id = celdas().TextMatrix(r, celdas().Cols() - 1);
    const std::string antes = linea(r, "PrecioOferta");
    const std::vector<std::string> mostrada = fila(r);
    otra_.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    fs::copy_file(file_, file_ + ".copia", fs::copy_options::overwrite_existing);
    otraEstacionGraba();
    bool reemplazado = false;
    user_->watchProgress([&](const std::string& t) {
        if (!reemplazado && cancelaLaEspera(t)) {
            reemplazado = true;
            for (const char* sufijo : {"", "-wal", "-shm"})
                fs::rename(file_ + sufijo, file_ + ".aparte" + sufijo);
            fs::rename(file_ + ".copia", file_);
            otra_.RollbackTrans();
        }
        return false;   // the user waits
    });
    user_->expectMessage("El archivo de la base de datos " + file_ + " ya no es el que este programa abrió");
    const size_t vistos = user_->shown().size();
    tecleaYSale(r, 8, "3400", Salida::Enter);
    EXPECT_TRUE(reemplazado);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(cajas(vistos), 1);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(fila(r), mostrada);
    user_->watchProgress({});

    otra_.Close();
    for (const std::string& f : {file_ + ".aparte", file_}) {
        otra_.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + f + ";UId=ADMIN;Pwd=;");
        auto rs = otra_.Execute("SELECT PrecioOferta FROM V_MV_VOLANDA WHERE ID = " + id);
        EXPECT_EQ(rs->Fields(0L).Value().toText(), antes) << f;
        if (f != file_)
            otra_.Close();
    }
}

// A database rule refuses every change of a line: whatever is typed over a stored line, and however
// the cell is left, the line shows what is stored, the cells computed from the typed value too.
TEST_F(ActosInterrumpidos, AnEditTheDatabaseRefusesShowsWhatIsStored)
{
    // A line stored without its code before lines waited for it: its code cell takes one.
    otra_.Execute("INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, Costo, Precio, PrecioOferta, IDInsert, "
                  "IdLista, Finalizado) VALUES ('', '', 0, 0, 6000, 2, '0001', 0)");
    otra_.Execute("CREATE TRIGGER rechaza BEFORE UPDATE ON V_MV_VOLANDA BEGIN SELECT RAISE(ABORT, 'no se admiten "
                  "cambios'); END");
    const std::string lineas = "SELECT GROUP_CONCAT(IdArticulo || ' ' || PrecioOferta || ' ' || MupActual || ' ' || "
                               "Cantidad1, '; ') FROM V_MV_VOLANDA WHERE IDInsert = 2";
    const std::string guardadas = scalar(lineas).toText();
    abreInsert("2");
    const struct {
        int col;
        const char* tecleado;
        int respuesta;
    } casos[] = {{8, "3400", mb::Abort}, {9, "25", mb::Ignore}, {10, "7", mb::Abort}, {1, "100009", mb::Ok}};
    for (const auto& c : casos)
        for (Salida s : {Salida::Enter, Salida::Tab, Salida::ClicCelda}) {
            SCOPED_TRACE(std::to_string(c.col) + " left by " + nombre(s));
            const int r = filaDe(c.col == 1 ? "" : "100002");
            ASSERT_GT(r, 0);
            const std::vector<std::string> mostrada = fila(r);
            user_->expectMessage("no se admiten cambios", c.respuesta);
            const size_t vistos = user_->shown().size();
            tecleaYSale(r, c.col, c.tecleado, s);
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_EQ(cajas(vistos), 1);
            EXPECT_FALSE(editor().isVisible());
            EXPECT_EQ(fila(r), mostrada);
        }
    EXPECT_EQ(scalar(lineas).toText(), guardadas);
}

// Finalising Insert 2 while another workstation starts writing at its second article: Cancelar on
// the wait stops the run there, the user is told what stands published, and ticking the box again
// completes it.
TEST_F(ActosInterrumpidos, AFinalisationWhoseWaitIsGivenUpStopsAndIsCompletedLater)
{
    abreInsert("2");
    user_->watchProgress([&](const std::string& t) {
        if (t.find("2 de 3 Pagina: 1 de 1") != std::string::npos && otra_.session().transactionLevel() == 0)
            otraEstacionGraba();
        return cancelaLaEspera(t);
    });
    auto* finalizar = hijo<QCheckBox>("ChkFinalizar");
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002 ?", mb::Yes);
    user_->expectMessage("se publicó la oferta de 1 articulo en las listas de precios.\r\nEl Insert 00000002 NO fue "
                         "finalizado: vuelva a finalizarlo para completar la publicación.");
    QTest::mouseClick(finalizar, Qt::LeftButton, {}, QPoint(8, finalizar->height() / 2));
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDINSERT = 2"), 1);
    EXPECT_FALSE(hijo<QLabel>("lblFinalizada")->isVisible());
    otra_.RollbackTrans();
    user_->watchProgress({});

    QTest::mouseClick(finalizar, Qt::LeftButton, {}, QPoint(8, finalizar->height() / 2));   // untick
    espera();
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002 ?", mb::Yes);
    user_->expectMessage("Insert Finalizado Correctamente.");
    QTest::mouseClick(finalizar, Qt::LeftButton, {}, QPoint(8, finalizar->height() / 2));
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDINSERT = 2"), 3);
    EXPECT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
}

} // namespace
} // namespace kvo::test
