// A window prepared as it loads is painted at once, before whatever it loads next, however
// recent the window system's last pass of a loop.
#include "app/PreparaFormulario.h"
#include "support/ScriptedUi.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

TEST(PreparaFormulario, PaintsTheWindowAtOnceWhateverTheLoopsLastPass)
{
    struct PasadaReciente : ScriptedUi {
        int ahora = 0;
        bool eventsDue() override { return false; }
        void processEventsNow() override { ++ahora; }
    } usuario;
    QWidget ventana;
    ventana.setObjectName("FrmPrueba");
    PreparaFormulario(&ventana);
    EXPECT_EQ(usuario.ahora, 1);
    EXPECT_TRUE(usuario.shown().empty());
}

} // namespace
} // namespace kvo::test
