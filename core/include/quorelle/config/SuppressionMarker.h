#pragma once

#include <filesystem>
#include <system_error>

namespace quorelle {

// The empty "suppress-actions" file whose presence keeps the helper from running actions
// while the calibration screen is open.
namespace SuppressionMarker {

// Creates the shared folder and writes the empty marker (replacing one that exists).
std::error_code set(const std::filesystem::path& sharedFolder);
// Removes the marker; no marker is no error.
std::error_code clear(const std::filesystem::path& sharedFolder);
bool exists(const std::filesystem::path& sharedFolder);

}  // namespace SuppressionMarker

}  // namespace quorelle
