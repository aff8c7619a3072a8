// The standard error dialog of the database-access object: its message, title and buttons, the
// log line of every dialog shown, and the answers driving a procedure.
#include "AccessFixture.h"
#include "data/ErrorResume.h"
#include "support/WithoutQt.h"
#include <QTemporaryDir>
#include <regex>

// Runs the error dialog against a scripted user interface, which supplies the answer in advance
// and keeps what was shown, then compares the text, title, button style, return value and log file
// with literal expectations. Each test starts with no log at the default path, so what it finds
// there is its own. The last tests feed the dialog's answer through resumeFor into runSteps,
// checking which steps of a failing procedure run after it.
KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

class ErrorDialog : public testing::Test {
protected:
    // Without this, a line left by an earlier test would break the whole-file comparisons and the
    // checks that no log exists.
    void SetUp() override { std::filesystem::remove(ErrorLog::defaultPath()); }
    static std::string log(const std::string& path = ErrorLog::defaultPath())
    {
        // Binary mode keeps the \r\n endings that the expectations spell out. A file that is not
        // there reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ScriptedUi ui_;
    // Holds a reference to ui_, so it must stay declared after it.
    HookUi hook_{ui_};
    DB_Dll db_;
};

struct DialogCase {
    const char* name;
    ado::Error error;
    Variant rutina;
    Variant botones;
    int answer;
    std::string message;
    std::string title;
    int style;
    std::string logTail;   // the line after its date and time
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ErrorDialogCases : public ErrorDialog, public testing::WithParamInterface<DialogCase> {};

TEST_P(ErrorDialogCases, ShowsAndLogsExactly)
{
    const DialogCase& c = GetParam();
    ui_.expectMessage(c.message, c.answer);
    EXPECT_EQ(db_.TratamientoErrores(c.error, c.botones, c.rutina), c.answer);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].text, c.message);
    EXPECT_EQ(ui_.shown()[0].title, c.title);
    EXPECT_EQ(hook_.styles, std::vector<int>{c.style});
    const std::string line = log();
    // The stamp takes 20 characters: 10 of date, a space, 8 of time and a space. The rest of the
    // file must then equal logTail, which also proves that a single line was written.
    EXPECT_TRUE(std::regex_match(line.substr(0, 20), std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d )"))) << line;
    EXPECT_EQ(line.substr(20), c.logTail);
}

// The blanks around the description are deliberate: the expected message and log line have them
// trimmed.
const ado::Error kClosed{3709, "  La conexión no se puede usar  ", "ADODB.Recordset", "", 0};

// With no buttons given the style is 18, that is 2 (abort, retry, ignore) plus 16 (critical);
// YesNo plus Question gives 4 + 32 = 36. Without a routine the title loses its " - " part and the
// log keeps two spaces after "Rutina:".
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ErrorDialogCases,
    testing::Values(
        DialogCase{"retry", kClosed, Variant("AbrirRecordset"), Variant(), 4,
                   "Ha ocurrido el Siguiente Error (3709) La conexión no se puede usar",
                   "ADODB.Recordset - AbrirRecordset Aviso al operador!!! ", 18,
                   "Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (3709) La conexión no se puede "
                   "usar Respondió : Reintentar\r\n"},
        DialogCase{"ignoreWithoutRoutine", kClosed, Variant(), Variant(), 5,
                   "Ha ocurrido el Siguiente Error (3709) La conexión no se puede usar",
                   "ADODB.Recordset Aviso al operador!!! ", 18,
                   "Rutina:  Mensaje Ha ocurrido el Siguiente Error (3709) La conexión no se puede usar "
                   "Respondió : Ignorar\r\n"},
        DialogCase{"abort", ado::Error{-2147217900, "Sintaxis", "kvo.sqlite", "", 102}, Variant("Cfg"), Variant(), 3,
                   "Ha ocurrido el Siguiente Error (-2147217900) Sintaxis", "kvo.sqlite - Cfg Aviso al operador!!! ",
                   18, "Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (-2147217900) Sintaxis Respondió : "
                       "Abortar\r\n"},
        DialogCase{"otherButtons", kClosed, Variant("X"), Variant(mb::YesNo + mb::Question), 6,
                   "Ha ocurrido el Siguiente Error (3709) La conexión no se puede usar",
                   "ADODB.Recordset - X Aviso al operador!!! ", 36,
                   "Rutina: - X Mensaje Ha ocurrido el Siguiente Error (3709) La conexión no se puede usar "
                   "Respondió : Sí\r\n"},
        DialogCase{"passwordNeverShownNorLogged",
                   ado::Error{5, "Fallo al abrir PROVIDER=SQLOLEDB;UId=u;Pwd=Secreto1;", "x", "", 0}, Variant("R"),
                   Variant(), 3, "Ha ocurrido el Siguiente Error (5) Fallo al abrir PROVIDER=SQLOLEDB;UId=u;Pwd=****;",
                   "x - R Aviso al operador!!! ", 18,
                   "Rutina: - R Mensaje Ha ocurrido el Siguiente Error (5) Fallo al abrir "
                   "PROVIDER=SQLOLEDB;UId=u;Pwd=****; Respondió : Abortar\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorDialog, NoErrorShowsNothingAndLogsNothing)
{
    // An error whose number is zero returns 0 before any dialog, so no answer is scripted here.
    EXPECT_EQ(db_.TratamientoErrores(ado::Error{}, {}, "R"), 0);
    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_FALSE(std::filesystem::exists(ErrorLog::defaultPath()));
}

TEST_F(ErrorDialog, ArchivoErroresRedirectsTheLog)
{
    QTemporaryDir dir;
    const std::string other = dir.filePath("otro.log").toStdString();
    EXPECT_EQ(db_.ArchivoErrores(), Variant(""));
    db_.ArchivoErrores(Variant(other));
    EXPECT_EQ(db_.ArchivoErrores(), Variant(other));
    ui_.expectMessage("", 5);
    db_.TratamientoErrores(kClosed, {}, "R");
    EXPECT_NE(log(other).find("Ignorar"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ErrorLog::defaultPath()));

    // A log that cannot be written does not change the dialog or its answer.
    db_.ArchivoErrores(Variant(dir.filePath("no/existe/KVOERR.LOG").toStdString()));
    ui_.expectMessage("", 4);
    EXPECT_EQ(db_.TratamientoErrores(kClosed, {}, "R"), 4);
}

// A procedure written as every procedure of the program is: its second step fails `fallos` times.
std::string procedure(DB_Dll& db, int fallos)
{
    std::string traza;
    runSteps({[&] { traza += "1"; },
              [&] {
                  // The lambda holds the counter by reference, so a retry sees it already lowered.
                  // With fallos = 1 the first pass throws, and the second finds 0 and goes on to
                  // add its digit.
                  if (fallos-- > 0)
                      throw ado::DbException::ado(ado::adErrInvalidConnection);
                  traza += "2";
              },
              [&] { traza += "3"; }},
             [&](const ErrorInfo& e) {
                 // The operator's answer becomes the resume action: repeat the failed step, go on
                 // to the next, or leave the procedure.
                 return resumeFor(db.TratamientoErrores(ado::Error{e.Number, e.Description, e.Source, "", 0}, {},
                                                        "Procedimiento"));
             });
    return traza;
}

struct AnswerCase {
    int answer;
    std::string trace;
    std::string word;
};

class ErrorAnswers : public ErrorDialog, public testing::WithParamInterface<AnswerCase> {};

TEST_P(ErrorAnswers, DriveTheProcedure)
{
    const AnswerCase& c = GetParam();
    ui_.expectMessage("(3709)", c.answer);
    EXPECT_EQ(procedure(db_, 1), c.trace);
    EXPECT_NE(log().find("Rutina: - Procedimiento Mensaje Ha ocurrido el Siguiente Error (3709) "),
              std::string::npos);
    // The 2 stands for the closing \r\n: for "Reintentar" the last 10 + 2 = 12 characters are
    // compared.
    EXPECT_EQ(log().substr(log().size() - c.word.size() - 2), c.word + "\r\n");
}

// Retry completes step 2 and gives "123"; ignore skips it and gives "13"; abort and cancel both
// leave after "1".
INSTANTIATE_TEST_SUITE_P(Answers, ErrorAnswers,
                         testing::Values(AnswerCase{4, "123", "Reintentar"}, AnswerCase{5, "13", "Ignorar"},
                                         AnswerCase{3, "1", "Abortar"}, AnswerCase{2, "1", "Cancelar"}));

} // namespace
} // namespace kvo::test
