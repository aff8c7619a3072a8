#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace kvo::ado::sqlite {

// Which texts came back soon enough to be worth keeping in a cache of `window` entries. A text
// that comes back only after more other texts than the cache holds would have left it already:
// keeping it would only push out the ones that do come back (a loop over thousands of lines,
// each text carrying its line's values, would empty the cache at every turn).
class RecentTexts {
public:
    RecentTexts(size_t window, size_t remembered) : window_(window), remembered_(remembered) {}

    // Notes the text by its hash; whether it was met before, within the last `window` texts noted.
    bool backSoon(size_t hash)
    {
        ++count_;
        auto it = lastSeen_.find(hash);
        if (it != lastSeen_.end()) {
            const bool soon = count_ - it->second <= window_;
            it->second = count_;
            return soon;
        }
        if (lastSeen_.size() >= remembered_)
            lastSeen_.clear();
        lastSeen_.emplace(hash, count_);
        return false;
    }

    void clear() { lastSeen_.clear(); }

private:
    size_t window_;
    size_t remembered_;
    uint64_t count_ = 0;
    std::unordered_map<size_t, uint64_t> lastSeen_;
};

} // namespace kvo::ado::sqlite
