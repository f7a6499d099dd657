/*
 * Supplies the wording that differs between macOS and the Linux desktop as two constant sets with
 * the same fields. Both sets are compiled on every platform and can be asked for by name; current
 * picks the one for the platform of the build.
 */
#include "quorelle/config/PlatformTexts.h"

namespace quorelle {

// The set is a static constant inside the function, so the reference stays valid for the whole
// run. Designated initializers have to follow the order in which the fields are declared, so a new
// text goes in at its field's place. The opening of the share text ends with a colon and a space,
// ready for what follows it.
const PlatformTexts& PlatformTexts::macOS() {
    static constexpr PlatformTexts texts{
        .searchTitle = "Show Spotlight Search",
        .searchSubtitle = "Open Spotlight",
        .searchExampleSelection = "Spotlight",
        .shortcutTitle = "Apple Shortcut",
        .shortcutSubtitle = "Run an Apple Shortcut",
        .noShortcutsFound = "No Apple shortcuts found.",
        .accessibilityTitle = "Enable Accessibility for this action",
        .accessibilityBody =
            "Quorelle needs Accessibility access to trigger actions like App "
            "Switcher, Media controls, and Spotlight.",
        .accessibilityHint =
            "Enable it in System Settings > Privacy & Security > "
            "Accessibility, then come back to finish assigning this action.",
        .accessibilityButton = "Enable Accessibility",
        .accessibilityAwaitingHint =
            "Quorelle assigns this action as soon as it has Accessibility access, or when you "
            "come back to it.",
        .shareTextOpening =
            "I’ve been using Quorelle on my Mac and it’s super useful. You can trigger actions "
            "by double or triple tapping the trackpad corners.\n\nCheck it out: ",
        .loginItemSubtitle = "Start Quorelle when you sign in to your Mac.",
        .loginItemNeedsApproval = "macOS needs approval in Login Items.",
    };
    return texts;
}

// Key presses go through a uinput device here, so the permission is write access to
// /dev/uinput, which the udev rule installed with Quorelle grants to the logged-in user.
const PlatformTexts& PlatformTexts::linuxDesktop() {
    // Fills the same fields as the macOS set, so a text added there needs its counterpart here.
    // The permission hint quotes the button's title, "Fix…", and the two have to change together.
    static constexpr PlatformTexts texts{
        .searchTitle = "Show Search",
        .searchSubtitle = "Open the desktop's search",
        .searchExampleSelection = "Search",
        .shortcutTitle = "Shortcut",
        .shortcutSubtitle = "Run one of your shortcuts",
        .noShortcutsFound =
            "No shortcuts found. Put executable scripts in ~/.local/share/Quorelle/Shortcuts.",
        .accessibilityTitle = "Allow Quorelle to send key presses",
        .accessibilityBody =
            "Quorelle needs write access to /dev/uinput to send key presses for key "
            "combinations, the app switcher, media keys, text snippets and the search.",
        .accessibilityHint =
            "Fix… installs Quorelle's udev rule and loads the uinput module; it "
            "asks for an administrator's password. Then come back to finish "
            "assigning this action.",
        .accessibilityButton = "Fix…",
        .accessibilityAwaitingHint =
            "Quorelle assigns this action as soon as it may send key presses, or when you come "
            "back to it from the password prompt or the terminal.",
        .shareTextOpening =
            "I’ve been using Quorelle on my laptop and it’s super useful. You can trigger actions "
            "by double or triple tapping the trackpad corners.\n\nCheck it out: ",
        .loginItemSubtitle = "Start Quorelle when you sign in.",
        // Never shown while login items are autostart entries, which need no approval.
        .loginItemNeedsApproval = "Your desktop needs approval to start Quorelle.",
    };
    // As with the macOS set, each call returns the same object, and callers may keep the
    // reference.
    return texts;
}

// The choice is made by the preprocessor, not while running. Every build for which the compiler
// does not define __APPLE__ gets the Linux texts, whatever its system is.
const PlatformTexts& PlatformTexts::current() {
#ifdef __APPLE__
    return macOS();
#else
    return linuxDesktop();
#endif
}

}  // namespace quorelle
