#pragma once

#include <optional>

#include "quorelle/screens/AppTheme.h"

namespace quorelle {

// Everything a view needs to paint a button in one of the two styles; the button's action,
// enablement and hit area stay the button's own.
struct ButtonLook {
    TextStyle labelFont;
    Rgba labelColor;
    // Applied on both sides of the label.
    double horizontalPadding = 0;
    double minimumHeight = 0;
    double cornerRadius = 0;
    // None: transparent.
    std::optional<Rgba> fill;
    std::optional<Rgba> border;
    // Whether clicks on transparent parts of the background count too.
    bool wholeBackgroundIsHitArea = false;
    double pressedOpacity = 1;

    double opacity(bool isPressed) const { return isPressed ? pressedOpacity : 1.0; }

    bool operator==(const ButtonLook&) const = default;
};

struct GhostButtonStyle {
    ButtonLook look() const;
};

// `isDisabled` changes only the look; a caller that wants a disabled button disables the
// button itself as well.
struct PrimaryButtonStyle {
    bool isDisabled = false;

    ButtonLook look() const;
};

}  // namespace quorelle
