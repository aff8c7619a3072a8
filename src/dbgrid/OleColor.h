#pragma once
#include <cstdint>

namespace kvo {

// Colours as the grids' callers write them: 0x00BBGGRR (red in the low byte, so 255 is red and
// 65535 yellow), or a system colour 0x800000nn that the view takes from the desktop palette.
using OleColor = std::uint32_t;

namespace ole {

constexpr OleColor rgb(int r, int g, int b)
{
    return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr bool isSystem(OleColor c) { return (c & 0x80000000u) != 0; }
constexpr int red(OleColor c) { return static_cast<int>(c & 0xFF); }
constexpr int green(OleColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue(OleColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// The system colours the grids use.
constexpr OleColor Highlight = 0x8000000D;
constexpr OleColor HighlightText = 0x8000000E;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonText = 0x80000012;
constexpr OleColor Window = 0x80000005;
constexpr OleColor WindowText = 0x80000008;

constexpr OleColor Black = 0x000000;
constexpr OleColor White = 0xFFFFFF;
constexpr OleColor Red = 0x0000FF;
constexpr OleColor Blue = 0xFF0000;
constexpr OleColor Yellow = 0x00FFFF;

} // namespace ole
} // namespace kvo
