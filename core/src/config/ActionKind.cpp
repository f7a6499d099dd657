#include "quorelle/config/ActionKind.h"

#include <array>

namespace quorelle {

namespace {

// name is the key that stands for the kind in saved configurations, so changing it makes existing
// files unreadable; title and subtitle are display text only.
struct CaseTraits {
    std::string_view name;
    std::string_view title;
    std::string_view subtitle;
    std::string_view actionTypeName;
    bool needsAccessibility;
};

// Indexed by ActionKind::Case, in declaration order. The search and the shortcuts are named in
// each platform's words (PlatformTexts), so their titles are left empty here.
constexpr std::array<CaseTraits, 11> kCaseTraits{{
    {"openApp", "Open App", "Launch or bring app to front", "open_app", false},
    {"openURL", "Open URL", "Open a website or link", "open_url", false},
    {"switchApps", "Switch Apps", "Switch to the previous app", "switch_apps", false},
    {"showAppSwitcher", "Show App Switcher", "Open the app switcher", "show_app_switcher", true},
    {"nextInputSource", "Change Language", "Switch keyboard language", "next_input_source", false},
    {"showSpotlightSearch", "", "", "show_spotlight_search", true},
    {"media", "Media", "Media controls", "media", true},
    {"mute", "Media", "Media controls", "media", true},
    {"textSnippet", "Text Snippet", "Paste custom text", "text_snippet", true},
    {"runShortcut", "", "", "run_shortcut", false},
    {"pressKeys", "Press Keys", "Press a key combination", "press_keys", true},
}};

static_assert(kCaseTraits.size() == std::variant_size_v<ActionKind::Value>);

// The index is not checked, so a new Case needs its row at the same position here.
const CaseTraits& traitsOf(ActionKind::Case kindCase) {
    return kCaseTraits[static_cast<std::size_t>(kindCase)];
}

}  // namespace

std::string_view ActionKind::caseName(Case kindCase) {
    return traitsOf(kindCase).name;
}

std::optional<ActionKind::Case> ActionKind::caseFromName(std::string_view name) {
    // Compares exactly, including upper and lower case; the row number found is the enum value
    // itself.
    for (std::size_t index = 0; index < kCaseTraits.size(); ++index) {
        if (kCaseTraits[index].name == name) {
            return static_cast<Case>(index);
        }
    }
    return std::nullopt;
}

std::string ActionKind::title() const {
    return title(PlatformTexts::current());
}

std::string ActionKind::title(const PlatformTexts& texts) const {
    // An application picked from the list carries its bundle identifier and is named.
    if (const auto* openApp = get<OpenApp>(); openApp && openApp->bundleIdentifier) {
        return "Open " + openApp->name;
    }
    // Reached by an OpenApp without a bundle identifier too, which gets the general "Open App"
    // from the table.
    switch (kindCase()) {
        case Case::showSpotlightSearch:
            return std::string(texts.searchTitle);
        case Case::runShortcut:
            return std::string(texts.shortcutTitle);
        default:
            return std::string(traitsOf(kindCase()).title);
    }
}

std::string_view ActionKind::subtitle() const {
    return subtitle(PlatformTexts::current());
}

std::string_view ActionKind::subtitle(const PlatformTexts& texts) const {
    switch (kindCase()) {
        case Case::showSpotlightSearch:
            return texts.searchSubtitle;
        case Case::runShortcut:
            return texts.shortcutSubtitle;
        default:
            return traitsOf(kindCase()).subtitle;
    }
}

std::string_view ActionKind::actionTypeName() const {
    return traitsOf(kindCase()).actionTypeName;
}

bool ActionKind::needsAccessibility() const {
    return traitsOf(kindCase()).needsAccessibility;
}

}  // namespace quorelle
