#include "data/ado/FieldPlaces.h"
#include "data/SqlText.h"
#include <array>
#include <string>
#include <utility>

namespace kvo::ado {
namespace {

constexpr size_t kDescriptions = 8;
constexpr size_t kNamesKept = 64;   // names built from data could otherwise grow a list without end

struct Places {
    // Held, so that no other description is made at its address while its places are kept.
    std::shared_ptr<const std::vector<ColumnInfo>> columns;
    std::vector<std::pair<std::string, long>> names;   // as asked, byte for byte
};

struct Recent {
    std::array<Places, kDescriptions> kept;
    size_t last = 0;   // the description asked last
    size_t next = 0;   // the one a description not kept replaces
};

long scan(const std::vector<ColumnInfo>& cols, std::string_view name)
{
    for (size_t i = 0; i < cols.size(); ++i)   // the length first: most names differ in it
        if (cols[i].name.size() == name.size() && sqltext::equalsNoCase(cols[i].name, name))
            return static_cast<long>(i);
    return -1;
}

Places& placesOf(const std::shared_ptr<const std::vector<ColumnInfo>>& columns)
{
    // Never destroyed: recordsets are still read by the handlers that run at the process's exit.
    // The database layer is used from one thread.
    static Recent& recent = *new Recent;
    if (recent.kept[recent.last].columns == columns)
        return recent.kept[recent.last];
    for (size_t i = 0; i < kDescriptions; ++i)
        if (recent.kept[i].columns == columns) {
            recent.last = i;
            return recent.kept[i];
        }
    recent.last = recent.next;
    recent.next = (recent.next + 1) % kDescriptions;
    Places& p = recent.kept[recent.last];
    p.columns = columns;
    p.names.clear();
    return p;
}

} // namespace

long fieldPlace(const std::shared_ptr<const std::vector<ColumnInfo>>& columns, std::string_view name)
{
    if (!columns)
        return -1;
    Places& p = placesOf(columns);
    for (const auto& [asked, place] : p.names)
        if (asked == name)
            return place;
    const long place = scan(*columns, name);
    if (p.names.size() < kNamesKept)
        p.names.emplace_back(name, place);
    return place;
}

} // namespace kvo::ado
