#pragma once

#include <string>

namespace quorelle {

// One of the user's shortcuts, known by its name.
struct AppleShortcut {
    std::string name;

    const std::string& id() const { return name; }

    bool operator==(const AppleShortcut&) const = default;
};

}  // namespace quorelle
