#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorelle {

struct InstalledApplication {
    std::string name;
    std::optional<std::string> bundleIdentifier;
    std::filesystem::path url;

    // The identifier when there is one, else the location's path; also the catalogue's
    // de-duplication key.
    std::string id() const { return bundleIdentifier.value_or(url.string()); }

    bool operator==(const InstalledApplication&) const = default;
};

}  // namespace quorelle
