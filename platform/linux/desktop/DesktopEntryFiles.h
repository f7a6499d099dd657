#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorelle {

struct DesktopEntryFile {
    std::string desktopId;
    std::filesystem::path path;
};

// The desktop entries of the "applications" folders of the XDG data directories, one list per
// folder that exists, most important folder first: $XDG_DATA_HOME's, then those of
// $XDG_DATA_DIRS in their order. Each folder's entries are found by GIO's rules, sub-folders
// included. A desktop-file id appears once, in the most important folder that has it: that
// entry hides every other with its id, even when it is not shown itself. Only regular files
// are listed (a named pipe there is skipped), and none is opened.
std::vector<std::vector<DesktopEntryFile>> desktopEntryFilesByFolder();

// The entry of `desktopId` that hides all others; none when no folder has it.
std::optional<std::filesystem::path> desktopEntryFileFor(const std::string& desktopId);

}  // namespace quorelle
