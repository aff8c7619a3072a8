/*
 * Plays the user for the application's prompts: each test queues expected prompts with their
 * answers on a ScriptedUi, raises prompts through kvo::ui(), and checks what comes back. The
 * ScriptedUi built last is the one kvo::ui() reaches, and prompts still queued when it goes out of
 * scope are reported then, so the braces around it matter. Failures that must happen are caught
 * with EXPECT_NONFATAL_FAILURE, which wants exactly one failure from its block.
 */
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

using kvo::test::ScriptedUi;
namespace mb = kvo::mb;

namespace {

class NamedDialog : public kvo::ModalDialog {
public:
    explicit NamedDialog(std::string name) : name_(std::move(name)) {}
    std::string dialogName() const override { return name_; }
    void execModal() override { ADD_FAILURE() << "a scripted dialog must never really be shown"; }
    bool played = false;
private:
    std::string name_;
};

TEST(ScriptedUi, AnswersAnnouncedPromptsInOrder)
{
    ScriptedUi ui;
    // A part of the prompt's text is enough: "Desea grabar" answers "Desea grabar los cambios?".
    // The cast holds because the only dialog shown here is a NamedDialog.
    ui.expectMessage("Desea grabar", mb::Yes).expectInput("0001", "Sucursal").expectOpenFile("/tmp/a.mdb")
      .expectModal("frmAcceso", [](kvo::ModalDialog& d) { static_cast<NamedDialog&>(d).played = true; });

    EXPECT_EQ(kvo::ui().msgBox("Desea grabar los cambios?", mb::YesNo + mb::Question, "Aviso"), mb::Yes);
    EXPECT_EQ(kvo::ui().inputBox("Sucursal:", "Aviso"), "0001");
    EXPECT_EQ(kvo::ui().openFile("Base", "Access |*.mdb"), "/tmp/a.mdb");
    NamedDialog dialog("frmAcceso");
    kvo::ui().showModal(dialog);
    EXPECT_TRUE(dialog.played);
    EXPECT_TRUE(ui.allAnswered());
    ASSERT_EQ(ui.shown().size(), 4u);
    EXPECT_EQ(ui.shown()[0].title, "Aviso");
}

TEST(ScriptedUi, UnexpectedPromptFailsTheTestAndAnswersCancel)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            EXPECT_EQ(kvo::ui().msgBox("Sorpresa", mb::YesNo, "Aviso"), mb::Cancel);
        },
        "unexpected message \"Sorpresa\"");
    {
        ScriptedUi ui;
        ui.expectMessage("otra cosa");
        // The wrong prompt does not use up the queued one, so the call below still finds it and
        // the scope ends without a further failure.
        EXPECT_NONFATAL_FAILURE(kvo::ui().msgBox("Sorpresa", mb::OkOnly, "Aviso"),
                                "next expected message \"otra cosa\"");
        kvo::ui().msgBox("otra cosa", mb::OkOnly, "Aviso");
    }
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            EXPECT_EQ(kvo::ui().inputBox("Clave", "Aviso"), "");
        },
        "unexpected input");
}

TEST(ScriptedUi, PromptsThatNeverCameFailTheTest)
{
    // The ScriptedUi must end inside the block, since its end raises the failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.expectMessage("Confirma");
        },
        "expected message \"Confirma\" was never shown");
}

TEST(ScriptedUi, ScopesNestAndRestore)
{
    ScriptedUi outer;
    {
        ScriptedUi inner;
        inner.expectMessage("dentro");
        kvo::ui().msgBox("dentro", mb::OkOnly, "");
    }
    outer.expectMessage("fuera");
    kvo::ui().msgBox("fuera", mb::OkOnly, "");
}

TEST(ScriptedUi, ProgressReportsCancelAfterTheGivenValues)
{
    ScriptedUi ui;
    // The limit is reached, not passed: 1 goes on, 2 cancels.
    ui.cancelProgressAfter(2);
    auto p = kvo::ui().progress("Cargando");
    p->setValue(1);
    EXPECT_FALSE(p->cancelled());
    p->setValue(2);
    EXPECT_TRUE(p->cancelled());
}

TEST(UiService, NoServiceInstalledFailsLoudly)
{
    EXPECT_THROW(kvo::ui(), std::logic_error);
}

} // namespace
