// The steps of a procedure and its error handler are run where the caller wrote them: a step run
// again keeps what it did before, and no step or handler is copied (nor allocated) for the run.
#include "data/ErrorResume.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// A step that fails its first `fallos` runs, counting its runs and the copies made of it.
struct Paso {
    std::string* traza;
    char nombre;
    int fallos;
    int* copias;
    int corridas = 0;
    Paso(std::string* t, char n, int f, int* c) : traza(t), nombre(n), fallos(f), copias(c) {}
    Paso(const Paso& o) : traza(o.traza), nombre(o.nombre), fallos(o.fallos), copias(o.copias) { ++*copias; }
    void operator()()
    {
        ++corridas;
        if (fallos-- > 0)
            throw std::runtime_error(std::string("falla ") + nombre);
        *traza += nombre;
    }
};

struct Manejo {
    std::vector<Resume> respuestas;
    int* copias;
    std::vector<std::string> errores;
    Manejo(std::vector<Resume> r, int* c) : respuestas(std::move(r)), copias(c) {}
    Manejo(const Manejo& o) : respuestas(o.respuestas), copias(o.copias), errores(o.errores) { ++*copias; }
    Resume operator()(const ErrorInfo& e)
    {
        errores.push_back(e.Description);
        const Resume r = respuestas.front();
        respuestas.erase(respuestas.begin());
        return r;
    }
};

TEST(RunSteps, RunsTheCallersStepsAndHandlerInPlace)
{
    struct Case {
        std::vector<Resume> respuestas;   // to the failures of step 2, in turn
        bool completo;
        const char* traza;
        int corridas2;
    };
    const Case cases[] = {
        {{Resume::Retry, Resume::Retry}, true, "123", 3},
        {{Resume::Retry, Resume::Next}, true, "13", 2},
        {{Resume::Leave}, false, "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traza);
        std::string traza;
        int copias = 0;
        Paso uno{&traza, '1', 0, &copias}, dos{&traza, '2', 2, &copias}, tres{&traza, '3', 0, &copias};
        Manejo manejo{c.respuestas, &copias};
        EXPECT_EQ(runSteps({uno, dos, tres}, manejo), c.completo);
        EXPECT_EQ(traza, c.traza);
        EXPECT_EQ(dos.corridas, c.corridas2);   // the caller's own step, run again
        EXPECT_EQ(tres.corridas, c.completo ? 1 : 0);
        EXPECT_EQ(manejo.errores, std::vector<std::string>(c.respuestas.size(), "falla 2"));
        EXPECT_EQ(copias, 0);
    }
}

// The steps given as arguments are answered as a list's: whichever step fails, and however often.
TEST(RunSteps, StepsGivenAsArgumentsAreAnsweredAsAListsSteps)
{
    struct Case {
        int fallos[3];                    // of each step, before it runs
        std::vector<Resume> respuestas;   // to the failures, in turn
        bool completo;
        const char* traza;
    };
    const Case cases[] = {
        {{0, 0, 0}, {}, true, "123"},
        {{1, 0, 0}, {Resume::Retry}, true, "123"},
        {{1, 0, 0}, {Resume::Next}, true, "23"},
        {{0, 2, 0}, {Resume::Retry, Resume::Next}, true, "13"},
        {{0, 1, 1}, {Resume::Retry, Resume::Retry}, true, "123"},
        {{0, 1, 1}, {Resume::Next, Resume::Leave}, false, "1"},
        {{0, 0, 1}, {Resume::Leave}, false, "12"},
        {{2, 0, 0}, {Resume::Retry, Resume::Leave}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traza);
        std::string traza;
        int copias = 0;
        Paso uno{&traza, '1', c.fallos[0], &copias}, dos{&traza, '2', c.fallos[1], &copias},
            tres{&traza, '3', c.fallos[2], &copias};
        Manejo lista{c.respuestas, &copias};
        EXPECT_EQ(runSteps({uno, dos, tres}, lista), c.completo);
        const std::string enLista = traza;
        const std::vector<std::string> erroresEnLista = lista.errores;
        traza.clear();
        uno.fallos = c.fallos[0];
        dos.fallos = c.fallos[1];
        tres.fallos = c.fallos[2];
        Manejo argumentos{c.respuestas, &copias};
        EXPECT_EQ(runSteps(argumentos, uno, dos, tres), c.completo);
        EXPECT_EQ(traza, c.traza);
        EXPECT_EQ(enLista, c.traza);
        EXPECT_EQ(argumentos.errores, erroresEnLista);
        EXPECT_EQ(argumentos.errores.size(), c.respuestas.size());
        EXPECT_EQ(copias, 0);
    }
    int preguntas = 0;
    EXPECT_THROW(runSteps([&](const ErrorInfo&) { return ++preguntas, Resume::Next; }, [] {},
                          [] { throw RequiredStatementFailed("requerida"); }),
                 RequiredStatementFailed);
    EXPECT_EQ(preguntas, 0);
}

TEST(RunSteps, ARequiredStatementThatFailedPassesTheHandlerBy)
{
    int preguntas = 0;
    std::string traza;
    EXPECT_THROW(runSteps({[&] { traza += "1"; }, [] { throw RequiredStatementFailed("requerida"); },
                           [&] { traza += "3"; }},
                          [&](const ErrorInfo&) {
                              ++preguntas;
                              return Resume::Next;
                          }),
                 RequiredStatementFailed);
    EXPECT_EQ(traza, "1");
    EXPECT_EQ(preguntas, 0);
}

// A step run on whatever it raises is the caller's own, run once; only a required statement passes.
TEST(RunSteps, AStepResumedAfterItsErrorIsTheCallersOwn)
{
    std::string traza;
    int copias = 0;
    Paso bien{&traza, '1', 0, &copias}, mal{&traza, '2', 1, &copias};
    resumeNext(bien);
    resumeNext(mal);
    EXPECT_EQ(traza, "1");
    EXPECT_EQ(bien.corridas + mal.corridas, 2);
    EXPECT_EQ(copias, 0);
    EXPECT_THROW(resumeNext([] { throw RequiredStatementFailed("requerida"); }), RequiredStatementFailed);
}

} // namespace
} // namespace kvo
