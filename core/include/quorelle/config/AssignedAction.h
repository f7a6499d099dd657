#pragma once

#include <string>

#include "quorelle/config/ActionKind.h"
#include "quorelle/config/Uuid.h"

namespace quorelle {

struct AssignedAction {
    Uuid id;
    ActionKind kind;
    bool isEnabled;

    // A new action as the action picker saves it: fresh random id, enabled.
    static AssignedAction make(ActionKind kind) { return {Uuid::random(), std::move(kind), true}; }

    // How the main window names the action, in the words of the running platform or of
    // `texts`.
    std::string displayTitle() const;
    std::string displayTitle(const PlatformTexts& texts) const;

    bool operator==(const AssignedAction&) const = default;
};

}  // namespace quorelle
