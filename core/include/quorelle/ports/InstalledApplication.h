#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorelle {

struct InstalledApplication {
    std::string name;
    std::optional<std::string> bundleIdentifier;
    std::filesystem::path url;
    // The desktop's icon: a name in the icon theme or a file's path; empty when there is none.
    std::string iconName = {};

    // The identifier when there is one, else the location's path; also the catalogue's
    // de-duplication key.
    std::string id() const { return bundleIdentifier.value_or(url.string()); }

    // The same application, whatever icon it shows.
    bool operator==(const InstalledApplication& other) const {
        return name == other.name && bundleIdentifier == other.bundleIdentifier && url == other.url;
    }
};

}  // namespace quorelle
