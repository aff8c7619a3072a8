#pragma once
// Which of a widget's signals anything was ever connected to, kept as Qt tells the widget of each
// connection: a grid raises a move's events only once they are heard (a bulk add moves the current
// row for every line). Never cleared: disconnectNotify cannot ask Qt, which holds its lock then.
#include <QMetaMethod>
#include <array>
#include <cstddef>

namespace kvo {

template <size_t N>
class SignalsHeard {
public:
    explicit SignalsHeard(const std::array<QMetaMethod, N>& watched) : watched_(watched) {}
    // From the widget's connectNotify.
    void connected(const QMetaMethod& signal)
    {
        for (size_t i = 0; i < N; ++i)
            if (signal == watched_[i])
                heard_[i] = true;
    }
    bool operator[](size_t i) const { return heard_[i]; }

private:
    std::array<QMetaMethod, N> watched_;
    std::array<bool, N> heard_{};
};

} // namespace kvo
