// What an act cut short leaves behind, on the real window: an Insert opened while another
// workstation writes and the wait given up, the database file replaced under the window, a
// finalisation whose wait is given up. Nothing stays held, nothing is reported done that was not.
#include "VentanaInsertFixture.h"
#include "data/ado/Connection.h"
#include "data/ado/EngineSession.h"
#include "platform/LiveLock.h"
#include "support/LocaleScope.h"
#include <QCheckBox>
#include <QLabel>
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
// refused, Grabar says nothing was saved, and the file at the name keeps what it had.
TEST_F(ActosInterrumpidos, AReplacedDatabaseFileGetsNoEditAndNoSave)
{
    abreInsert("2");
    const int r = filaDe("100002");
    ASSERT_GT(r, 0);
    const std::string id = celdas().TextMatrix(r, celdas().Cols() - 1);
    const std::string antes = linea(r, "PrecioOferta");
    otra_.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    otra_.Close();
    fs::copy_file(file_, file_ + ".copia");
    fs::rename(file_, file_ + ".aparte");
    fs::rename(file_ + ".copia", file_);

    user_->expectMessage("El archivo de la base de datos " + file_ + " ya no es el que este programa abrió");
    user_->expectMessage("ya no es el que este programa abrió", mb::Ignore);   // the edit's own error
    escribe(r, 8, "3400");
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
