#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "quorelle/config/KeyCombination.h"
#include "quorelle/config/MediaCommand.h"
#include "quorelle/config/PlatformTexts.h"
#include "quorelle/ports/ActionKindCase.h"

namespace quorelle {

// What an assigned action does; one of eleven cases, six of which carry values.
class ActionKind {
  public:
    // Declaration order; also the order of `Value`'s alternatives.
    using Case = ActionKindCase;

    struct OpenApp {
        std::string name;
        std::optional<std::string> bundleIdentifier;
        bool operator==(const OpenApp&) const = default;
    };
    struct OpenURL {
        std::string urlString;
        bool operator==(const OpenURL&) const = default;
    };
    struct SwitchApps {
        bool operator==(const SwitchApps&) const = default;
    };
    struct ShowAppSwitcher {
        bool operator==(const ShowAppSwitcher&) const = default;
    };
    struct NextInputSource {
        bool operator==(const NextInputSource&) const = default;
    };
    struct ShowSpotlightSearch {
        bool operator==(const ShowSpotlightSearch&) const = default;
    };
    struct Media {
        MediaCommand command;
        bool operator==(const Media&) const = default;
    };
    struct Mute {
        bool operator==(const Mute&) const = default;
    };
    struct TextSnippet {
        std::string text;
        bool operator==(const TextSnippet&) const = default;
    };
    struct RunShortcut {
        std::string name;
        bool operator==(const RunShortcut&) const = default;
    };
    struct PressKeys {
        KeyCombination combination;
        bool operator==(const PressKeys&) const = default;
    };

    using Value =
        std::variant<OpenApp, OpenURL, SwitchApps, ShowAppSwitcher, NextInputSource,
                     ShowSpotlightSearch, Media, Mute, TextSnippet, RunShortcut, PressKeys>;

    ActionKind(Value value) : value_(std::move(value)) {}  // NOLINT: implicit by design

    static ActionKind openApp(std::string name, std::optional<std::string> bundleIdentifier) {
        return ActionKind(OpenApp{std::move(name), std::move(bundleIdentifier)});
    }
    static ActionKind openURL(std::string urlString) {
        return ActionKind(OpenURL{std::move(urlString)});
    }
    static ActionKind switchApps() { return ActionKind(SwitchApps{}); }
    static ActionKind showAppSwitcher() { return ActionKind(ShowAppSwitcher{}); }
    static ActionKind nextInputSource() { return ActionKind(NextInputSource{}); }
    static ActionKind showSpotlightSearch() { return ActionKind(ShowSpotlightSearch{}); }
    static ActionKind media(MediaCommand command) { return ActionKind(Media{command}); }
    static ActionKind mute() { return ActionKind(Mute{}); }
    static ActionKind textSnippet(std::string text) {
        return ActionKind(TextSnippet{std::move(text)});
    }
    static ActionKind runShortcut(std::string name) {
        return ActionKind(RunShortcut{std::move(name)});
    }
    static ActionKind pressKeys(KeyCombination combination) {
        return ActionKind(PressKeys{combination});
    }

    Case kindCase() const { return static_cast<Case>(value_.index()); }
    const Value& value() const { return value_; }
    template <typename Alternative>
    const Alternative* get() const {
        return std::get_if<Alternative>(&value_);
    }

    // The case's name as written in the configuration document.
    static std::string_view caseName(Case kindCase);
    static std::optional<Case> caseFromName(std::string_view name);

    // Texts of the action picker, in the words of the running platform or of `texts`.
    std::string title() const;
    std::string title(const PlatformTexts& texts) const;
    std::string_view subtitle() const;
    std::string_view subtitle(const PlatformTexts& texts) const;
    // Name used by the usage counters; `mute` and `media` share "media".
    std::string_view actionTypeName() const;
    // The kinds that synthesize input events and so need the Accessibility permission.
    bool needsAccessibility() const;

    bool operator==(const ActionKind&) const = default;

  private:
    Value value_;
};

}  // namespace quorelle
