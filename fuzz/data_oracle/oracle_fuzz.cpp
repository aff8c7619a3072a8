// Arbitrary text through the Oracle adaptation, the script splitter and runner, the restricted
// views and the ODBC engine's statement cutting: no crash, no hang, no undefined behaviour, and
// the splitter's pieces stay inside the text.
#include "data/OracleDicc.h"
#include "data/ScriptOracle.h"
#include "data/SinonimosSS.h"
#include "data/SqlScan.h"
#include "data/ado/odbc/OdbcBatch.h"
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Stands in for a database connection with a bare transaction counter, so the balance can be
// checked after a run that fails.
class Destino : public kvo::ScriptOracle::Destino {
public:
    long nivel = 0;
    void comienza() override { ++nivel; }
    // One commit closes all levels: after two calls of comienza, nivel goes from 2 straight to 0.
    void confirma() override { nivel = 0; }
    void deshace() override { nivel = 0; }
    long nivelTransaccion() const override { return nivel; }
    long ejecuta(const std::string& s, std::span<const kvo::Variant>) override
    {
        // Refusal depends on the length alone, so an input that fails does so again on replay:
        // statements of 3, 10 or 17 bytes throw.
        if (s.size() % 7 == 3)
            throw std::runtime_error("refused");
        return static_cast<long>(s.size() % 3);
    }
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Scanning must lose nothing: the joined tokens give back the input byte for byte.
    check(kvo::SqlScan::join(kvo::SqlScan::scan(text)) == text);

    try {
        (void)kvo::OracleDicc::adapta(text, [](std::string_view c) {
            // The parity of the name's length picks the type, so both kinds of column turn up
            // without a schema.
            return c.size() % 2 ? kvo::OracleDicc::TipoColumna::Texto : kvo::OracleDicc::TipoColumna::Otro;
        });
    } catch (const std::invalid_argument&) {
    }
    try {
        (void)kvo::OracleDicc::adaptaTopLen(text);
    } catch (const std::invalid_argument&) {
    }

    const std::string normal = kvo::ScriptOracle::normaliza(text);
    size_t last = 0;
    for (const auto& t : kvo::ScriptOracle::divide(normal)) {
        // Offsets count in normal, not in text. Pieces may touch or be empty but not overlap: 0-5
        // then 5-9 passes, 0-5 then 4-9 aborts.
        check(t.inicio >= last && t.inicio <= t.fin && t.fin <= normal.size());
        last = t.fin;
    }

    std::string script = text;
    long afectados = 0;
    Destino destino;
    try {
        kvo::ScriptOracle::ejecuta(script, afectados, destino, [](std::string_view s) {
            try {
                return kvo::OracleDicc::adapta(s);
            } catch (const std::invalid_argument&) {
                // invalid_argument is a logic_error, which the outer catch would miss, so a
                // refused statement goes on unadapted.
                return std::string(s);
            }
        });
        check(script.empty());
    } catch (const std::runtime_error&) {
        // whatever the script began it has rolled back
        check(destino.nivel == 0);
    }

    (void)kvo::SinonimosSS::adapta(text, {false, size % 2 == 0, "insertos"});
    (void)kvo::ado::odbc::splitStatements(text);
    (void)kvo::ado::odbc::splitBatches(text);
    return 0;
}
