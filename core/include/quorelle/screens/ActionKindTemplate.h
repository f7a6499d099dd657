#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/config/ActionKind.h"

namespace quorelle {

// The one input a kind of action needs in the action picker.
enum class ActionInput { application, address, keyCombination, mediaCommand, text, shortcut, none };

// One row of the action picker's kind list: an ActionKind used as a template, whose carried
// values are placeholders; the picker keeps the real inputs apart.
struct ActionKindTemplate {
    ActionKind kind;
    // The system symbol of the card, e.g. "square".
    std::string iconName;
    ActionInput input;
    // What the read-only field of a kind without input shows; empty for the others.
    std::string exampleSelection;

    std::string title() const { return kind.title(); }
    std::string subtitle() const { return std::string(kind.subtitle()); }
};

// The ten kinds the picker offers, in display order. Muting is the media command Mute, so
// `mute` has no row of its own.
const std::vector<ActionKindTemplate>& actionKindTemplates();

// The template the picker starts with for a slot holding `existing` (none: an empty slot).
const ActionKindTemplate& templateFor(const std::optional<ActionKind>& existing);

}  // namespace quorelle
