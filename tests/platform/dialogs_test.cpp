/*
 * Checks error messages, the file chooser, the progress window and the making of error records
 * from exceptions, without a user present. A test that shows something first creates a ScriptedUi
 * and scripts the answers, then runs the code and reads what was shown from shown(). The error
 * tests without a window turn exceptions into an ErrorInfo and compare its number, text and
 * source.
 */
#include "platform/ClsDialogoArchivo.h"
#include "platform/ClsFunciones.h"
#include "platform/ClsProgreso.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

KVO_TESTS_WITHOUT_QT;

using kvo::test::ScriptedUi;
namespace mb = kvo::mb;

namespace {

const kvo::ClsFunciones f;
// The blanks around the description matter: the expected message has none there, so the tests
// using this record also show that the text is trimmed.
const kvo::ErrorInfo kError{3709, "  La conexion no puede usarse.  ", "kvo.ado"};

class DialogoError : public testing::TestWithParam<int> {};

// The same parameter is scripted as the user's answer and expected as the result, so a dialog that
// gave back a fixed button would fail for the other values.
TEST_P(DialogoError, ReturnsTheUsersAnswer)
{
    ScriptedUi ui;
    ui.expectMessage("Ha ocurrido el Siguiente Error (3709) La conexion no puede usarse.", GetParam());
    EXPECT_EQ(f.DialogoError(kError, mb::AbortRetryIgnore + mb::Critical, "AbrirRecordset"), GetParam());
    // ASSERT stops the test here when nothing was shown, since indexing element 0 of an empty list
    // below would be undefined.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "kvo.ado - AbrirRecordset Aviso al operador!!! ");
    EXPECT_EQ(ui.shown()[0].text, "Ha ocurrido el Siguiente Error (3709) La conexion no puede usarse.");
}

INSTANTIATE_TEST_SUITE_P(Answers, DialogoError, testing::Values(mb::Retry, mb::Ignore, mb::Abort));

TEST(DialogoErrorWithout, AnErrorShowsNothingAndGivesZero)
{
    ScriptedUi ui;
    // No answer is scripted because an ErrorInfo without an error must not open a message box.
    EXPECT_EQ(f.DialogoError(kvo::ErrorInfo{}, mb::AbortRetryIgnore + mb::Critical, "Rutina"), 0);
    EXPECT_TRUE(ui.shown().empty());
}

TEST(DialogoErrorWithout, ARoutineNameHasNoDashInTheTitle)
{
    ScriptedUi ui;
    ui.expectMessage("");
    f.DialogoError(kError);
    EXPECT_EQ(ui.shown().at(0).title, "kvo.ado Aviso al operador!!! ");
}

TEST(ErrorInfo, FromExceptions)
{
    EXPECT_EQ(kvo::ErrorInfo::fromException(std::invalid_argument("x")).Number, 5);
    // overflow_error derives from runtime_error, so it has to be recognised before its base: 6
    // here, against 440 for the plain runtime_error below.
    EXPECT_EQ(kvo::ErrorInfo::fromException(std::overflow_error("x")).Number, 6);
    const auto e = kvo::ErrorInfo::fromException(std::runtime_error("falla"), "insertos");
    EXPECT_EQ(e.Number, 440);
    EXPECT_EQ(e.Description, "falla");
    EXPECT_TRUE(e.isError());
}

TEST(ClsDialogoArchivo, ChosenAndCancelled)
{
    ScriptedUi ui;
    // The answers are used in order: the first opening gets a path, the second gets nullopt, which
    // stands for a cancel.
    ui.expectOpenFile("/datos/base.mdb").expectOpenFile(std::nullopt);
    kvo::ClsDialogoArchivo dialogo;
    dialogo.TituloDialogo = "Buscar Base de Datos";
    dialogo.FiltroDialogo = "Base de Datos de Microsoft Access |*.MDB";
    dialogo.AbreDialogo();
    EXPECT_FALSE(dialogo.DialogoCancelado);
    EXPECT_EQ(dialogo.ArchivoElegido, "/datos/base.mdb");
    EXPECT_EQ(ui.shown().at(0).title, "Buscar Base de Datos");
    // The same object is opened again, so the path chosen before must be cleared, not left beside
    // the cancelled flag.
    dialogo.AbreDialogo();
    EXPECT_TRUE(dialogo.DialogoCancelado);
    EXPECT_EQ(dialogo.ArchivoElegido, "");
}

TEST(ClsProgreso, ReportsTheUsersCancel)
{
    ScriptedUi ui;
    ui.cancelProgressAfter(0);
    kvo::ClsProgreso progreso;
    // Starts as true so that the false expected below proves the call writes it even without a
    // window.
    bool cancelado = true;
    progreso.ActualizaProgreso(cancelado, "a", "b", "c");   // no window yet: harmless
    EXPECT_FALSE(cancelado);
    progreso.MuestraProgreso("Finalizando");
    progreso.ActualizaProgreso(cancelado, "Finalizando", "Articulo 1", "");
    EXPECT_TRUE(cancelado);
    progreso.CierraProgreso();
    // Closing a second time must do no harm.
    progreso.CierraProgreso();
    EXPECT_EQ(ui.shown().at(0).kind, "progress");
}

// The window gets the texts given, without the empty ones, one to a line: each time the texts of
// that call alone, whatever came before.
TEST(ClsProgreso, ShowsTheTextsOfEachCallOneToALine)
{
    ScriptedUi ui;
    std::vector<std::string> shown;
    ui.watchProgress([&](const std::string& text) {
        shown.push_back(text);
        // Returning false means the user does not cancel, which is why cancelado ends as false.
        return false;
    });
    kvo::ClsProgreso progreso;
    progreso.MuestraProgreso("Asignando Datos!!!");
    bool cancelado = true;
    progreso.ActualizaProgreso(cancelado, "Agregando 0 Articulos", "100001", "|");
    progreso.ActualizaProgreso(cancelado, "Agregando 1 Articulos", "", "||");
    progreso.ActualizaProgreso(cancelado, "", "", "");
    progreso.ActualizaProgreso(cancelado, "", "100003", "");
    EXPECT_FALSE(cancelado);
    // Four updates give four entries: the opening text is not among them, and the update with
    // three empty texts still arrives, as an empty one.
    EXPECT_EQ(shown, (std::vector<std::string>{"Agregando 0 Articulos\n100001\n|", "Agregando 1 Articulos\n||", "",
                                               "100003"}));
}

// An error is titled by the program that runs (the same code runs as "insertos" and as the other
// programs of the suite), unless its source is given.
TEST(ErrorInfo, TheSourceIsTheRunningProgramUnlessGiven)
{
    // The application name is shared by the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const QString before = QCoreApplication::applicationName();
    for (const char* program : {"insertos", "ventas"}) {
        QCoreApplication::setApplicationName(QString::fromLatin1(program));
        EXPECT_EQ(kvo::ErrorInfo::fromException(std::runtime_error("falla")).Source, program);
        EXPECT_EQ(kvo::ErrorInfo::fromException(std::runtime_error("falla"), "kvo.ado").Source, "kvo.ado");
    }
    QCoreApplication::setApplicationName(before);
}

} // namespace
