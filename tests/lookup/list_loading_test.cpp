// The list lookup dialog reading a long statement in batches, on the real window under the
// program's UI service with the test's clock: the first rows show at once, however recent the last
// pass; the later ones at the service's pace; a click on Cancelar meanwhile ends the reading.
#include "DialogFixture.h"
#include "lookup/ColumnWidthsFile.h"
#include "platform/QtUi.h"
#include "support/PasadasVistas.h"
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace kvo {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kFilas = 5000;   // a few batches

class ListLoading : public test::DialogFixture {
protected:
    void SetUp() override
    {
        test::DialogFixture::SetUp();
        std::filesystem::remove(ColumnWidthsFile::path());
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kFilas)
             + ") INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) SELECT printf('LOTE%05d', i), printf('%d', i) FROM n");
    }
    void TearDown() override
    {
        std::filesystem::remove(ColumnWidthsFile::path());
        test::DialogFixture::TearDown();
    }
    static constexpr const char* kSql =
        "SELECT CLAVE, VALOR FROM TA_CONFIGURACION WHERE CLAVE LIKE 'LOTE%' ORDER BY CLAVE";

    std::chrono::steady_clock::time_point ahora{};
    std::chrono::milliseconds entreLecturas{0};   // the clock moves this much each time it is read
    QtUi qt{[this] { return ahora += entreLecturas; }};
    UiScope enUso{qt};
};

TEST_F(ListLoading, TheFirstRowsShowAtOnceAndTheRestAtTheServicesPace)
{
    struct Caso {
        std::chrono::milliseconds entreLecturas;
        int pasadas;   // while the rows are read
    };
    for (const Caso& c : {Caso{0ms, 1}, Caso{50ms, 2}}) {
        SCOPED_TRACE(c.entreLecturas.count());
        entreLecturas = c.entreLecturas;
        qt.processEventsNow();   // a pass just before: the window's own, as it was prepared
        Lib_FrmCons3 f;
        f.SQL = kSql;
        test::Pasadas pasadas([&f] { return std::to_string(f.filas().size()); });
        f.showLoaded();
        EXPECT_EQ(f.filas().size(), kFilas);
        ASSERT_EQ(pasadas.vistas, c.pasadas);
        // The first pass showed the first batch, before the rest was read.
        const std::size_t primeras = std::stoul(pasadas.todas.front());
        EXPECT_GT(primeras, 0u);
        EXPECT_LT(primeras, kFilas);
        f.hide();
    }
}

TEST_F(ListLoading, ACancelarClickWhileTheRowsAreReadEndsTheReading)
{
    qt.processEventsNow();
    Lib_FrmCons3 f;
    f.SQL = kSql;
    // The user's click, waiting in the window system's queue as the reading starts.
    QPushButton* cancelar = f.CmdCancelar;
    QMetaObject::invokeMethod(
        cancelar, [cancelar] { QTest::mouseClick(cancelar, Qt::LeftButton); }, Qt::QueuedConnection);
    f.showLoaded();
    EXPECT_FALSE(f.isVisible());
    EXPECT_GT(f.filas().size(), 0u);
    EXPECT_LT(f.filas().size(), kFilas);
}

} // namespace
} // namespace kvo
