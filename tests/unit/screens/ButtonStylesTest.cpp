#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "quorelle/screens/ButtonStyles.h"

namespace quorelle {
namespace {

// How a person sees the colours of a look, in the terms of the web's contrast guidelines:
// relative luminance and the contrast ratio of two opaque colours.
double linearChannel(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(Rgba colour) {
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green) +
           0.0722 * linearChannel(colour.blue);
}

double contrast(Rgba first, Rgba second) {
    const double lighter = std::max(luminance(first), luminance(second));
    const double darker = std::min(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

// `colour` drawn at `opacity` over `background`.
Rgba over(Rgba colour, double opacity, Rgba background) {
    const auto mix = [opacity](std::uint8_t top, std::uint8_t bottom) {
        return static_cast<std::uint8_t>(std::lround(top * opacity + bottom * (1 - opacity)));
    };
    return {mix(colour.red, background.red), mix(colour.green, background.green),
            mix(colour.blue, background.blue)};
}

// A colour without a hue: its channels within a few steps of each other.
bool isGrey(Rgba colour) {
    const auto [low, high] = std::minmax({colour.red, colour.green, colour.blue});
    return high - low <= 16;
}

// Body text is readable at 4.5:1 and larger or secondary text at 3:1.
constexpr double kReadable = 4.5;
constexpr double kReadableSecondary = 3;

TEST(ButtonStylesTest, DisabledPrimaryButtonIsGreyWithAMutedLabel) {
    const ButtonLook enabled = PrimaryButtonStyle{false}.look();
    const ButtonLook disabled = PrimaryButtonStyle{true}.look();
    ASSERT_TRUE(enabled.fill && disabled.fill);

    EXPECT_FALSE(isGrey(*enabled.fill));
    EXPECT_TRUE(isGrey(*disabled.fill));
    EXPECT_GE(contrast(enabled.labelColor, *enabled.fill), kReadable);
    // Muted, but still read.
    EXPECT_GE(contrast(disabled.labelColor, *disabled.fill), kReadableSecondary);
    EXPECT_LT(contrast(disabled.labelColor, *disabled.fill),
              contrast(enabled.labelColor, *enabled.fill));
    // Only the colours change: the button keeps its place and size.
    EXPECT_EQ(disabled.labelFont, enabled.labelFont);
    EXPECT_EQ(disabled.horizontalPadding, enabled.horizontalPadding);
    EXPECT_EQ(disabled.minimumHeight, enabled.minimumHeight);

    // A press shows as a fade, through which the label of the enabled look still reads.
    for (const ButtonLook& look : {enabled, disabled}) {
        EXPECT_EQ(look.opacity(false), 1.0);
        EXPECT_LT(look.opacity(true), 1.0);
    }
    const double pressed = enabled.opacity(true);
    EXPECT_GE(contrast(over(enabled.labelColor, pressed, AppTheme::panel),
                       over(*enabled.fill, pressed, AppTheme::panel)),
              kReadableSecondary);
}

TEST(ButtonStylesTest, GhostButtonIsTransparentButClickableEverywhere) {
    const ButtonLook ghost = GhostButtonStyle{}.look();
    const ButtonLook primary = PrimaryButtonStyle{}.look();

    EXPECT_FALSE(ghost.fill.has_value());
    EXPECT_TRUE(ghost.wholeBackgroundIsHitArea);
    // Its outline is what shows where it can be clicked: seen on the panel, quieter than the
    // label.
    ASSERT_TRUE(ghost.border);
    EXPECT_GT(contrast(*ghost.border, AppTheme::panel), 1.2);
    EXPECT_LT(contrast(*ghost.border, AppTheme::panel),
              contrast(ghost.labelColor, AppTheme::panel));
    EXPECT_GE(contrast(ghost.labelColor, AppTheme::panel), kReadable);
    // Beside a primary button it reads as one of a pair: the same label font and height.
    EXPECT_EQ(ghost.labelFont, primary.labelFont);
    EXPECT_EQ(ghost.minimumHeight, primary.minimumHeight);
    EXPECT_LT(ghost.opacity(true), 1.0);
    EXPECT_EQ(ghost.opacity(false), 1.0);
}

}  // namespace
}  // namespace quorelle
