// Arbitrary text through the T-SQL adaptation, and through the CI_AI comparison and LIKE:
// no crash, no hang, no undefined behaviour; the rules' indexed walks give what the walk over
// every token gives.
#include "data/ado/sqlite/TextCollation.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Every table has a date, an amount and a text column, so the date and number rules run too.
class AnyTable : public kvo::ado::sqlite::SchemaCatalog {
public:
    const std::vector<kvo::ado::sqlite::CatalogColumn>& columnsOf(std::string_view) override
    {
        using kvo::ado::sqlite::catalogColumn;
        static const std::vector<kvo::ado::sqlite::CatalogColumn> columns = {
            catalogColumn("Fecha", "DATETIME"), catalogColumn("Costo", "MONEY"), catalogColumn("Nombre", "VARCHAR(20)")};
        return columns;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto statements = kvo::ado::sqlite::adaptTsql(text);
    AnyTable tables;
    if (kvo::ado::sqlite::adaptTsql(text, &tables)
        != kvo::ado::sqlite::adaptTsql(text, &tables, kvo::ado::sqlite::TokenWalk::EveryToken))
        __builtin_trap();
    size_t total = 0;
    for (const auto& s : statements)
        total += s.text.size() + s.condition.size();
    // The halves as a value and a pattern.
    std::string_view a = text.substr(0, size / 2), b = text.substr(size / 2);
    int c = kvo::ado::sqlite::compareCiAi(a, b);
    int back = kvo::ado::sqlite::compareCiAi(b, a);
    if ((c > 0) != (back < 0) || (c == 0) != (back == 0))
        __builtin_trap();   // the order must be antisymmetric
    (void)kvo::ado::sqlite::likeCiAi(a, b, size % 2 ? U'!' : 0);
    return total > 0 ? 0 : 0;
}
