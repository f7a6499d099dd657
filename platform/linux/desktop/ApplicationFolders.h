#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorelle {

// The "applications" folders of the XDG data directories, least important first: those of
// $XDG_DATA_DIRS in reverse order, then the one of $XDG_DATA_HOME.
std::vector<std::filesystem::path> applicationFolders();

// The desktop-file id of an entry below an applications folder: its relative path with "/"
// turned to "-".
std::string desktopIdOf(const std::filesystem::path& relativePath);

// The desktop-file id of an entry file, from the applications folder it lies in; none for a
// file outside all of them.
std::optional<std::string> desktopIdOfFile(const std::filesystem::path& file);

}  // namespace quorelle
