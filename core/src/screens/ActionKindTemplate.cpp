/*
 * Builds the fixed list of action kinds to choose from, each with a symbol name and the input it
 * needs, and finds the entry that fits a stored action. The list is made once and shared, and the
 * lookup relies on the index constants matching the order in makeTemplates.
 */
#include "quorelle/screens/ActionKindTemplate.h"

#include "quorelle/config/PlatformTexts.h"

namespace quorelle {

namespace {

// Indexes into the list below.
constexpr std::size_t kOpenApp = 0;
constexpr std::size_t kOpenURL = 1;
constexpr std::size_t kPressKeys = 2;
// Entries 3 to 6 take no input and have no constant: templateFor finds them by comparing kinds.
// Adding or removing an entry before media shifts this number and the two after it.
constexpr std::size_t kMedia = 7;
constexpr std::size_t kTextSnippet = 8;
constexpr std::size_t kRunShortcut = 9;

std::vector<ActionKindTemplate> makeTemplates() {
    const PlatformTexts& texts = PlatformTexts::current();
    return {
        {ActionKind::openApp("App", std::nullopt), "square", ActionInput::application, ""},
        {ActionKind::openURL(""), "link", ActionInput::address, ""},
        // Any combination would do: the picker records the real one.
        {ActionKind::pressKeys(*KeyCombination::make({KeyModifier::control}, "KEY_W")), "command",
         ActionInput::keyCombination, ""},
        {ActionKind::switchApps(), "arrow.left.arrow.right", ActionInput::none, "Previous app"},
        {ActionKind::showAppSwitcher(), "rectangle.stack", ActionInput::none, "App switcher"},
        {ActionKind::nextInputSource(), "keyboard", ActionInput::none, "Next language"},
        {ActionKind::showSpotlightSearch(), "magnifyingglass", ActionInput::none,
         std::string(texts.searchExampleSelection)},
        {ActionKind::media(MediaCommand::playPause), "playpause", ActionInput::mediaCommand, ""},
        {ActionKind::textSnippet(""), "text.cursor", ActionInput::text, ""},
        // The name is the placeholder the shortcut field shows until a shortcut is chosen.
        {ActionKind::runShortcut("Choose Shortcut"), "sparkles", ActionInput::shortcut, ""},
    };
}

}  // namespace

const std::vector<ActionKindTemplate>& actionKindTemplates() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    static const std::vector<ActionKindTemplate> templates = makeTemplates();
    return templates;
}

const ActionKindTemplate& templateFor(const std::optional<ActionKind>& existing) {
    const auto& templates = actionKindTemplates();
    if (!existing) {
        return templates[kOpenApp];
    }
    switch (existing->kindCase()) {
        case ActionKind::Case::openApp:
            return templates[kOpenApp];
        case ActionKind::Case::openURL:
            return templates[kOpenURL];
        case ActionKind::Case::media:
        // Mute is a kind of its own without an entry in the list; it is edited as one of the media
        // commands.
        case ActionKind::Case::mute:
            return templates[kMedia];
        case ActionKind::Case::textSnippet:
            return templates[kTextSnippet];
        case ActionKind::Case::runShortcut:
            return templates[kRunShortcut];
        case ActionKind::Case::pressKeys:
            return templates[kPressKeys];
        default:
            break;
    }
    // Kinds such as switchApps arrive here: they carry no input, so comparing the whole kind finds
    // their entry.
    for (const auto& entry : templates) {
        if (entry.kind == *existing) {
            return entry;
        }
    }
    // A stored kind that has no entry opens as openApp.
    return templates[kOpenApp];
}

}  // namespace quorelle
