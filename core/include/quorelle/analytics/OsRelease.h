#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quorelle {

// The major version of the distribution: the leading digits of VERSION_ID in an os-release
// document, or 0 when it has none (rolling and testing releases).
std::int64_t osMajorVersion(std::string_view osRelease);
std::int64_t osMajorVersionFromFile(const std::filesystem::path& file = "/etc/os-release");

}  // namespace quorelle
