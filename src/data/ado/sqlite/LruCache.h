#pragma once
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
public:
    explicit LruCache(size_t capacity, std::function<void(V&)> onEvict = {})
        : capacity_(capacity), onEvict_(std::move(onEvict)) {}
    ~LruCache() { clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry for `key`, made most recent; null when absent.
    V* find(std::string_view key)
    {
        auto it = map_.find(key);
        if (it == map_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, it->second.pos);
        return &it->second.value;
    }

    // Stores the entry (the least recently used one leaves when full) and returns it.
    V& put(std::string_view key, V value)
    {
        if (V* existing = find(key)) {
            if (onEvict_)
                onEvict_(*existing);
            *existing = std::move(value);
            return *existing;
        }
        if (map_.size() >= capacity_ && !order_.empty()) {
            auto last = map_.find(std::string_view(order_.back()));
            if (onEvict_)
                onEvict_(last->second.value);
            map_.erase(last);
            order_.pop_back();
        }
        order_.emplace_front(key);
        auto [it, ok] = map_.emplace(std::string_view(order_.front()), Entry{std::move(value), order_.begin()});
        return it->second.value;
    }

    void clear()
    {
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
    size_t capacity_;
    std::function<void(V&)> onEvict_;
    std::list<std::string> order_;                               // most recent first; owns the keys
    std::unordered_map<std::string_view, Entry> map_;            // keys point into order_
};

} // namespace kvo::ado::sqlite
