/*
 * Describes two button looks as plain values: a ghost one with a border and no fill, and a primary
 * one with a fill and no border. Both share label font, minimum height and corner radius.
 */
#include "quorelle/screens/ButtonStyles.h"

namespace quorelle {

namespace {

constexpr TextStyle kLabelFont = AppTheme::callout.weighted(FontWeight::medium);
constexpr double kMinimumHeight = 32;
constexpr Rgba kDisabledFill{217, 222, 231};

}  // namespace

ButtonLook GhostButtonStyle::look() const {
    return {
        .labelFont = kLabelFont,
        .labelColor = AppTheme::muted,
        .horizontalPadding = 11,
        .minimumHeight = kMinimumHeight,
        .cornerRadius = AppTheme::buttonCornerRadius,
        .fill = std::nullopt,
        .border = AppTheme::line,
        .wholeBackgroundIsHitArea = true,
        .pressedOpacity = 0.72,
    };
}

ButtonLook PrimaryButtonStyle::look() const {
    // isDisabled switches label and fill together: the white label would be barely legible on the
    // pale disabled fill (217, 222, 231).
    return {
        .labelFont = kLabelFont,
        .labelColor = isDisabled ? AppTheme::muted : AppTheme::white,
        .horizontalPadding = 12,
        .minimumHeight = kMinimumHeight,
        .cornerRadius = AppTheme::buttonCornerRadius,
        .fill = isDisabled ? kDisabledFill : AppTheme::accent,
        .border = std::nullopt,
        .wholeBackgroundIsHitArea = false,
        .pressedOpacity = 0.82,
    };
}

}  // namespace quorelle
