#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kvo::ado::sqlite {

// A map from text to V that keeps the `capacity` most recently used entries. Looked up by
// string_view, so a hit costs a hash and no allocation.
template <class V>
class LruCache {
    struct Entry;

public:
    // Where an entry was found: it finds it again without hashing its key, as long as no entry
    // has left the cache since (pushed out, replaced or cleared), which would leave it pointing
    // at nothing or at another text's entry.
    class Ref {
        friend class LruCache;
        Entry* entry_ = nullptr;
        uint64_t departures_ = 0;
    };

    explicit LruCache(size_t capacity, std::function<void(V&)> onEvict = {})
        : capacity_(capacity), onEvict_(std::move(onEvict)) {}
    ~LruCache() { clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry for `key`, made most recent; null when absent. `ref`, when given, is set to find
    // it again.
    V* find(std::string_view key, Ref* ref = nullptr)
    {
        auto it = map_.find(key);
        if (it == map_.end())
            return nullptr;
        if (ref)
            *ref = refTo(it->second);
        return &touch(it->second);
    }

    // The entry `ref` was taken at, made most recent; null once it may have left.
    V* find(const Ref& ref) { return holds(ref) ? &touch(*ref.entry_) : nullptr; }
    // The same, only when that entry's key is `key`: a place kept for the last text of some kind
    // finds it again by one comparison, where looking it up would hash the whole text.
    V* find(const Ref& ref, std::string_view key)
    {
        return holds(ref) && *ref.entry_->pos == key ? &touch(*ref.entry_) : nullptr;
    }
    // Whether `ref` finds its entry still, without making it most recent.
    bool holds(const Ref& ref) const { return ref.entry_ && ref.departures_ == departures_; }

    // Stores the entry (the least recently used one leaves when full) and returns it; `ref`, when
    // given, is set to find it again.
    V& put(std::string_view key, V value, Ref* ref = nullptr)
    {
        if (V* existing = find(key)) {
            ++departures_;
            if (onEvict_)
                onEvict_(*existing);
            *existing = std::move(value);
            if (ref)
                find(key, ref);
            return *existing;
        }
        if (map_.size() >= capacity_ && !order_.empty()) {
            ++departures_;
            auto last = map_.find(std::string_view(order_.back()));
            if (onEvict_)
                onEvict_(last->second.value);
            map_.erase(last);
            order_.pop_back();
        }
        order_.emplace_front(key);
        auto [it, ok] = map_.emplace(std::string_view(order_.front()), Entry{std::move(value), order_.begin()});
        if (ref)
            *ref = refTo(it->second);
        return it->second.value;
    }

    void clear()
    {
        ++departures_;
        if (onEvict_)
            for (auto& [k, e] : map_)
                onEvict_(e.value);
        map_.clear();
        order_.clear();
    }
    size_t size() const { return map_.size(); }

private:
    struct Entry {
        V value;
        std::list<std::string>::iterator pos;
    };
    Ref refTo(Entry& e) const
    {
        Ref r;
        r.entry_ = &e;   // a node of the map: it stays where it is until erased
        r.departures_ = departures_;
        return r;
    }
    V& touch(Entry& e)
    {
        order_.splice(order_.begin(), order_, e.pos);
        return e.value;
    }

    size_t capacity_;
    std::function<void(V&)> onEvict_;
    uint64_t departures_ = 0;                                    // entries that left, ever
    std::list<std::string> order_;                               // most recent first; owns the keys
    std::unordered_map<std::string_view, Entry> map_;            // keys point into order_
};

} // namespace kvo::ado::sqlite
