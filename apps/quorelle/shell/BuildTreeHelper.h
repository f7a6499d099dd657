#pragma once

#include <filesystem>

namespace quorelle {

// The helper built next to the application in the build tree, when the application itself runs
// from `buildFolder`; else an empty path. An installed application never runs a file that
// happens to sit where the build tree was.
std::filesystem::path buildTreeHelperFor(const std::filesystem::path& applicationExecutable,
                                         const std::filesystem::path& buildFolder,
                                         const std::filesystem::path& buildTreeHelper);

}  // namespace quorelle
