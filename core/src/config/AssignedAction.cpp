#include "quorelle/config/AssignedAction.h"

#include "quorelle/config/DisplayText.h"

namespace quorelle {

namespace {

// The name the action picker gives a shortcut before the user has chosen one.
constexpr std::string_view kShortcutPlaceholderName = "Choose Shortcut";

}  // namespace

std::string AssignedAction::displayTitle() const {
    return displayTitle(PlatformTexts::current());
}

std::string AssignedAction::displayTitle(const PlatformTexts& texts) const {
    if (const auto* openURL = kind.get<ActionKind::OpenURL>()) {
        return openURL->urlString.empty() ? "Open URL"
                                          : "Open " + urlDisplayHost(openURL->urlString);
    }
    if (const auto* media = kind.get<ActionKind::Media>()) {
        return std::string(quorelle::displayTitle(media->command));
    }
    if (kind.get<ActionKind::Mute>()) {
        return std::string(quorelle::displayTitle(MediaCommand::mute));
    }
    if (const auto* snippet = kind.get<ActionKind::TextSnippet>()) {
        return snippet->text.empty() ? "Text Snippet" : "Paste " + snippetPreview(snippet->text);
    }
    if (const auto* shortcut = kind.get<ActionKind::RunShortcut>()) {
        return shortcut->name == kShortcutPlaceholderName ? kind.title(texts)
                                                          : "Run " + shortcut->name;
    }
    if (const auto* pressKeys = kind.get<ActionKind::PressKeys>()) {
        return "Press " + pressKeys->combination.text();
    }
    // The remaining kinds are named as in the action picker.
    return kind.title(texts);
}

}  // namespace quorelle
