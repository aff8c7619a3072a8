#pragma once

namespace kvo {

// Window layouts and stored widths are in twips, 1440 to the inch; the screen gives dots per inch.
inline constexpr double kTwipsPerInch = 1440.0;

inline int twipsToPixels(double twips, int dpi)
{
    const double v = twips * (dpi > 0 ? dpi : 96) / kTwipsPerInch;
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

inline double pixelsToTwips(double pixels, int dpi)
{
    return pixels * kTwipsPerInch / (dpi > 0 ? dpi : 96);
}

} // namespace kvo
