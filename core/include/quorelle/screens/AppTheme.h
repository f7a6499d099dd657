#pragma once

#include <cstdint>

namespace quorelle {

// An sRGB colour: 8-bit components and an opacity from 0 to 1.
struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    double opacity = 1.0;

    constexpr Rgba withOpacity(double newOpacity) const { return {red, green, blue, newOpacity}; }

    bool operator==(const Rgba&) const = default;
};

// A linear gradient from the top-leading to the bottom-trailing corner of the filled shape.
struct LinearGradient {
    Rgba topLeading;
    Rgba bottomTrailing;

    bool operator==(const LinearGradient&) const = default;
};

enum class FontWeight { regular, medium, semibold, bold };

// The system font at a point size and weight.
struct TextStyle {
    double pointSize = 13;
    FontWeight weight = FontWeight::regular;

    constexpr TextStyle weighted(FontWeight newWeight) const { return {pointSize, newWeight}; }

    bool operator==(const TextStyle&) const = default;
};

// The one fixed palette, text roles and shape measures every screen draws with. There is no
// theming: every value is a constant.
namespace AppTheme {

inline constexpr Rgba ink{31, 36, 43};
inline constexpr Rgba muted{104, 113, 128};
inline constexpr Rgba line{216, 221, 229};
inline constexpr Rgba panel{255, 255, 255};
inline constexpr Rgba soft{247, 248, 250};
inline constexpr Rgba accent{11, 122, 117};
inline constexpr Rgba accentSoft{230, 244, 241};
inline constexpr Rgba orangeSoft{255, 240, 231};
inline constexpr Rgba blue{47, 111, 237};
inline constexpr Rgba blueSoft{232, 244, 255};
inline constexpr Rgba white{255, 255, 255};

inline constexpr LinearGradient trackpadFill{{251, 252, 254}, {220, 226, 234}};

// The desktop's standard sizes for the named text roles.
inline constexpr TextStyle title2{17};
inline constexpr TextStyle title3{15};
inline constexpr TextStyle headline{13, FontWeight::semibold};
inline constexpr TextStyle body{13};
inline constexpr TextStyle callout{12};
inline constexpr TextStyle subheadline{11};
inline constexpr TextStyle caption{10};
// Screen titles such as "Corner Shortcuts" and "Settings".
inline constexpr TextStyle screenTitle{22, FontWeight::bold};

inline constexpr double borderWidth = 1;
inline constexpr double cardCornerRadius = 8;
inline constexpr double buttonCornerRadius = 7;
// A button's symbol takes about the height of a line of its label, and sits this far from it.
inline constexpr double buttonSymbolLineFraction = 0.9;
inline constexpr double buttonSymbolSpacing = 6;
// The accent ring around the control that has the keyboard focus.
inline constexpr double focusRingWidth = 2;

}  // namespace AppTheme

}  // namespace quorelle
