// A function reference calls the callable it was given, the caller's own object: what a mutable
// lambda keeps between calls is seen by its owner, and nothing is copied.
#include "platform/FunctionRef.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <string>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

int doble(int n)
{
    return 2 * n;
}

int sumaDeRefs(FunctionRef<int(int)> f, int n)
{
    return f(n) + f(n + 1);
}

TEST(FunctionRefTest, CallsTheCallableItWasGivenWithItsArgumentsAndAnswer)
{
    const std::string a = "uno", b = "dos", c = "tres", d = "cuatro";   // more than a small buffer holds
    std::string visto;
    auto junta = [&, a, b, c, d](const std::string& sep) {
        visto = a + sep + b + sep + c + sep + d;
        return visto.size();
    };
    const FunctionRef<std::size_t(const std::string&)> f = junta;
    EXPECT_EQ(f("-"), 19u);
    EXPECT_EQ(visto, "uno-dos-tres-cuatro");

    EXPECT_EQ(sumaDeRefs(doble, 3), 14);
    EXPECT_EQ(sumaDeRefs(&doble, 4), 18);
    EXPECT_EQ(sumaDeRefs([k = 10](int n) { return n + k; }, 1), 23);

    // A reference that answers nothing calls a callable that answers something.
    int llamadas = 0;
    auto cuenta = [&] { return ++llamadas; };
    FunctionRef<void()> sinRespuesta = cuenta;
    sinRespuesta();
    EXPECT_EQ(llamadas, 1);
}

TEST(FunctionRefTest, AMutableLambdaKeepsItsStateInTheOwnersObject)
{
    auto contador = [n = 0]() mutable { return ++n; };
    const FunctionRef<int()> f = contador;
    const FunctionRef<int()> copia = f;   // a copy refers to the same object
    EXPECT_EQ(f(), 1);
    EXPECT_EQ(copia(), 2);
    EXPECT_EQ(contador(), 3);
    EXPECT_EQ(f(), 4);
}

// Counts the copies and moves made of it.
struct Contado {
    int* copias;
    int llamadas = 0;
    Contado(int* c) : copias(c) {}
    Contado(const Contado& o) : copias(o.copias) { ++*copias; }
    Contado(Contado&& o) noexcept : copias(o.copias) { ++*copias; }
    void operator()() { ++llamadas; }
};

TEST(FunctionRefTest, NeitherCopiesNorMovesTheCallable)
{
    int copias = 0;
    Contado c{&copias};
    FunctionRef<void()> f = c;
    FunctionRef<void()> g = f;
    f();
    g();
    EXPECT_EQ(c.llamadas, 2);
    EXPECT_EQ(copias, 0);
}

} // namespace
} // namespace kvo
