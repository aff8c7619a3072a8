#pragma once
#include <algorithm>
#include <climits>

namespace kvo {

// Window layouts and stored widths are in twips, 1440 to the inch; the screen gives dots per inch.
inline constexpr double kTwipsPerInch = 1440.0;

inline int twipsToPixels(double twips, int dpi)
{
    // Widths come from files too: a wild one is held to the int range rather than overflowing.
    const double v = twips * (dpi > 0 ? dpi : 96) / kTwipsPerInch;
    if (v != v)
        return 0;
    return static_cast<int>(std::clamp(v < 0 ? v - 0.5 : v + 0.5, double(INT_MIN), double(INT_MAX)));
}

inline double pixelsToTwips(double pixels, int dpi)
{
    return pixels * kTwipsPerInch / (dpi > 0 ? dpi : 96);
}

} // namespace kvo
