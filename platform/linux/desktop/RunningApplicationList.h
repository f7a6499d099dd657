#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Adds one window's application to the running ones: each application once, at the place of its
// first window, regular when one of its windows is. Windows of no known application are left
// out.
inline void addRunningApplication(std::vector<RunningApplication>& applications,
                                  const std::optional<std::string>& identifier, bool isRegular) {
    if (!identifier) {
        return;
    }
    const auto known =
        std::ranges::find(applications, identifier, &RunningApplication::bundleIdentifier);
    if (known != applications.end()) {
        known->isRegular = known->isRegular || isRegular;
    } else {
        applications.push_back({identifier, isRegular});
    }
}

}  // namespace quorelle
