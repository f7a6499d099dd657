#include "DesktopEntryFiles.h"

#include <glib.h>

#include <algorithm>
#include <set>
#include <system_error>

namespace quorelle {

namespace {

namespace fs = std::filesystem;

// Most important first.
std::vector<fs::path> applicationFolders() {
    std::vector<fs::path> folders{fs::path(g_get_user_data_dir()) / "applications"};
    for (const gchar* const* folder = g_get_system_data_dirs(); *folder != nullptr; ++folder) {
        folders.push_back(fs::path(*folder) / "applications");
    }
    return folders;
}

// The desktop-file id of an entry below a folder is its relative path with "/" turned to "-".
std::string desktopIdOf(const fs::path& relativePath) {
    std::string id = relativePath.generic_string();
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

std::vector<DesktopEntryFile> entryFilesBelow(const fs::path& folder) {
    std::vector<DesktopEntryFile> files;
    std::error_code error;
    fs::recursive_directory_iterator entries(folder, fs::directory_options::skip_permission_denied,
                                             error);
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
    for (const fs::path& folder : applicationFolders()) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            continue;
        }
        std::vector<DesktopEntryFile>& listed = byFolder.emplace_back();
        for (DesktopEntryFile& file : entryFilesBelow(folder)) {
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
            if (file.desktopId == desktopId) {
                return file.path;
            }
        }
    }
    return std::nullopt;
}

}  // namespace quorelle
