/*
 * Walks the applications folders from most to least important and lists each desktop-file id once,
 * at the first place it is met. One set of seen ids spans all folders, which is what lets an
 * important folder hide entries of the later ones. Nothing is cached, so each lookup walks the
 * folders again.
 */
#include "DesktopEntryFiles.h"

#include <set>
#include <system_error>

#include "ApplicationFolders.h"

namespace quorelle {

namespace {

namespace fs = std::filesystem;

std::vector<DesktopEntryFile> entryFilesBelow(const fs::path& folder) {
    std::vector<DesktopEntryFile> files;
    std::error_code error;
    fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied,
                                             error);
    // A failure to open the folder or to step on ends the walk, and the files found so far are
    // kept.
    for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        const fs::path& path = entries->path();
        if (path.extension() == ".desktop" && entries->is_regular_file(error)) {
            files.push_back({desktopIdOf(path.lexically_relative(folder)), path});
        }
    }
    return files;
}

}  // namespace

std::vector<std::vector<DesktopEntryFile>> desktopEntryFilesByFolder() {
    std::vector<std::vector<DesktopEntryFile>> byFolder;
    std::set<std::string> seen;
    const std::vector<fs::path> folders = applicationFolders();
    // Most important first.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        std::error_code error;
        if (!fs::is_directory(*folder, error)) {
            continue;
        }
        // A folder whose entries are all hidden still gets its list, an empty one.
        std::vector<DesktopEntryFile>& listed = byFolder.emplace_back();
        for (DesktopEntryFile& file : entryFilesBelow(*folder)) {
            if (seen.insert(file.desktopId).second) {
                listed.push_back(std::move(file));
            }
        }
    }
    return byFolder;
}

std::optional<std::filesystem::path> desktopEntryFileFor(const std::string& desktopId) {
    for (const std::vector<DesktopEntryFile>& folder : desktopEntryFilesByFolder()) {
        for (const DesktopEntryFile& file : folder) {
            // Ids are unique across the lists, so the first match is the only one.
            if (file.desktopId == desktopId) {
                return file.path;
            }
        }
    }
    return std::nullopt;
}

}  // namespace quorelle
