#pragma once

#include <string_view>

namespace quorelle {

// The few texts that name something of the desktop the program runs on: the system search, the
// user's shortcuts, the permission to send key presses, the machine the share text speaks of
// and opening at login. Every other text is the same everywhere.
struct PlatformTexts {
    std::string_view searchTitle;
    std::string_view searchSubtitle;
    std::string_view searchExampleSelection;
    std::string_view shortcutTitle;
    std::string_view shortcutSubtitle;
    std::string_view noShortcutsFound;
    std::string_view accessibilityTitle;
    std::string_view accessibilityBody;
    std::string_view accessibilityHint;
    std::string_view accessibilityButton;
    // In place of the hint once the button was pressed: what happens next.
    std::string_view accessibilityAwaitingHint;
    // The share text up to the product's web address, which follows it directly.
    std::string_view shareTextOpening;
    std::string_view loginItemSubtitle;
    std::string_view loginItemNeedsApproval;

    static const PlatformTexts& macOS();
    static const PlatformTexts& linuxDesktop();
    // The texts of the platform this program was built for.
    static const PlatformTexts& current();
};

}  // namespace quorelle
