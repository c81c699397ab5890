#pragma once
// PC text colours: foreground 0-15 (bit 1 blue, 2 green, 4 red, 8 bright)
// and background 0-7. A background of -1 in a request keeps the current one.

namespace qel {

struct ColorPair {
    int foreground = 7;
    int background = 0;

    constexpr ColorPair() = default;
    constexpr explicit ColorPair(int fg, int bg = -1) : foreground(fg), background(bg) {}

    friend constexpr bool operator==(ColorPair, ColorPair) = default;
};

inline constexpr int kKeepBackground = -1;

// Ordinary text, and what the caller types.
inline constexpr ColorPair NormalColor{7, 0};
inline constexpr ColorPair InputColor{15, kKeepBackground};

} // namespace qel
