#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kvo {

// The state of a window's status bar: panels numbered from 1, each with its text and key. The Qt
// view listens through `cambio` and shows the texts.
class BarraEstado {
public:
    struct Panel {
        std::string Text;
        std::string Key;
    };

    explicit BarraEstado(std::vector<Panel> panels = {}) : panels_(std::move(panels)) {}

    int Count() const { return static_cast<int>(panels_.size()); }
    // Panel `index`, from 1; an index outside the bar throws std::out_of_range.
    const Panel& Panels(int index) const { return panels_.at(posicion(index)); }
    void setText(int index, std::string text)
    {
        panels_.at(posicion(index)).Text = std::move(text);
        if (cambio)
            cambio(index);
    }

    std::function<void(int index)> cambio;

private:
    static size_t posicion(int index)
    {
        if (index < 1)
            throw std::out_of_range("panel index");
        return static_cast<size_t>(index - 1);
    }
    std::vector<Panel> panels_;
};

} // namespace kvo
