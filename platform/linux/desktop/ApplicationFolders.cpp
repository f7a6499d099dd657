/*
 * Lists the folders that hold desktop entries and turns a file's place below one of them into its
 * desktop-file id. The folder list is built anew from GLib's data directories at each call, and
 * folders that do not exist are listed too.
 */
#include "ApplicationFolders.h"

#include <glib.h>

#include <algorithm>

namespace quorelle {

namespace fs = std::filesystem;

std::vector<fs::path> applicationFolders() {
    std::vector<fs::path> folders;
    const gchar* const* systemFolders = g_get_system_data_dirs();
    for (const gchar* const* folder = systemFolders; *folder != nullptr; ++folder) {
        folders.push_back(fs::path(*folder) / "applications");
    }
    // $XDG_DATA_DIRS lists the most important folder first.
    std::reverse(folders.begin(), folders.end());
    folders.push_back(fs::path(g_get_user_data_dir()) / "applications");
    return folders;
}

std::string desktopIdOf(const fs::path& relativePath) {
    std::string id = relativePath.generic_string();
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

std::optional<std::string> desktopIdOfFile(const fs::path& file) {
    const fs::path normal = file.lexically_normal();
    for (const fs::path& folder : applicationFolders()) {
        // The comparison is made on the path text alone, so symbolic links are not followed and
        // the file need not exist.
        const fs::path relative = normal.lexically_relative(folder.lexically_normal());
        // A first part of ".." means the file lies outside this folder. With
        // /usr/share/applications, the file kde/foo.desktop below it gives kde-foo.desktop.
        if (!relative.empty() && *relative.begin() != "..") {
            return desktopIdOf(relative);
        }
    }
    return std::nullopt;
}

}  // namespace quorelle
