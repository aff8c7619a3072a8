#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kvo {

// The state of a tab control: per tab, from 0, its caption and whether it is shown. The Qt view
// listens through `cambio`.
class Pestanas {
public:
    explicit Pestanas(std::vector<std::string> captions = {})
    {
        for (auto& c : captions)
            tabs_.push_back({std::move(c), true});
    }

    int Tabs() const { return static_cast<int>(tabs_.size()); }
    // An index outside the control throws std::out_of_range.
    bool TabVisible(int index) const { return tabs_.at(static_cast<size_t>(index)).visible; }
    const std::string& TabCaption(int index) const { return tabs_.at(static_cast<size_t>(index)).caption; }
    void setTabVisible(int index, bool visible)
    {
        tabs_.at(static_cast<size_t>(index)).visible = visible;
        if (cambio)
            cambio();
    }
    void setTabCaption(int index, std::string caption)
    {
        tabs_.at(static_cast<size_t>(index)).caption = std::move(caption);
        if (cambio)
            cambio();
    }

    std::function<void()> cambio;

private:
    struct Tab {
        std::string caption;
        bool visible = true;
    };
    std::vector<Tab> tabs_;
};

} // namespace kvo
