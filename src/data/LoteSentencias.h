#pragma once
#include "platform/Variant.h"
#include <cstddef>
#include <string>
#include <vector>

namespace kvo {

// The statements of one batch, run as one transaction by GActualizarDatoScript. A batch starts
// as one empty element and always ends with one: a statement goes into the last element and a
// new empty one follows it. Blank elements are skipped when the batch runs.
class LoteSentencias {
public:
    LoteSentencias() = default;

    // Stores the statement in the last element and opens a new empty one.
    void agrega(std::string sentencia);

    std::size_t size() const { return elementos_.size(); }
    const std::string& operator[](std::size_t i) const { return elementos_[i]; }
    std::string& operator[](std::size_t i) { return elementos_[i]; }
    std::string& back() { return elementos_.back(); }
    void push_back(std::string s) { elementos_.push_back(std::move(s)); }
    auto begin() const { return elementos_.begin(); }
    auto end() const { return elementos_.end(); }
    const std::vector<std::string>& elementos() const { return elementos_; }
    // Whether no element holds anything but blanks.
    bool vacio() const;
    // The values bound to the batch's "?" markers, in the order the markers stand in its statements.
    std::vector<Variant>& valores() { return valores_; }
    const std::vector<Variant>& valores() const { return valores_; }

private:
    std::vector<std::string> elementos_{std::string()};
    std::vector<Variant> valores_;
};

} // namespace kvo
