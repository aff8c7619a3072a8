#pragma once
#include <array>
#include <string>

namespace kvo {

// A two-entry drop-down menu that chooses a mode (search mode, ordering mode); the entry in
// force carries the mark "» " in front of its text.
class ModeMenu {
public:
    ModeMenu(std::string entrada1, std::string entrada2) : texts_{std::move(entrada1), std::move(entrada2)} {}

    // Entry 1 or 2, as shown.
    const std::string& text(int entrada) const { return texts_.at(static_cast<size_t>(entrada - 1)); }

    // The property's way: entry `valor` marked, the other one trimmed. Any value but 1 and 2
    // throws std::invalid_argument.
    void marcar(int valor);
    // The user's way: false (nothing changes) when the entry is marked already or is not 1 or 2;
    // otherwise it is marked and the other entry's mark becomes two blanks.
    bool click(int entrada);

private:
    std::array<std::string, 2> texts_;
};

} // namespace kvo
