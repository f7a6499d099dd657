#include "GioApplicationSources.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "ApplicationFolders.h"
#include "DesktopEntryKeyFile.h"
#include "DesktopId.h"
#include "ExecutableSearchPath.h"

namespace quorelle {

namespace {

namespace fs = std::filesystem;

struct DesktopEntryFile {
    std::string desktopId;
    fs::path path;
};

std::vector<DesktopEntryFile> desktopEntryFiles(const fs::path& folder) {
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

// The entry's Icon key as a theme icon name, or as the path of an image file.
std::string iconNameOf(GAppInfo* info) {
    GIcon* icon = g_app_info_get_icon(info);
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        return names != nullptr && names[0] != nullptr ? names[0] : "";
    }
    if (G_IS_FILE_ICON(icon)) {
        g_autofree gchar* path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        return path != nullptr ? path : "";
    }
    return "";
}

InstalledApplication installedApplication(GAppInfo* info, const std::string& desktopId,
                                          const fs::path& path) {
    return {g_app_info_get_display_name(info), applicationIdentifier(desktopId), path,
            iconNameOf(info)};
}

std::optional<InstalledApplication> shownApplication(const DesktopEntryFile& file,
                                                     const ExecutableSearchPath& programs,
                                                     const std::vector<std::string>& desktops) {
    const auto entry = DesktopEntryKeyFile::load(file.path);
    if (!entry || !entry->isShown(programs, desktops)) {
        return std::nullopt;
    }
    return InstalledApplication{entry->displayName(), applicationIdentifier(file.desktopId),
                                file.path, entry->iconName()};
}

}  // namespace

std::vector<std::vector<InstalledApplication>> GioApplicationSources::applicationsBySource() {
    std::vector<std::vector<InstalledApplication>> sources;
    std::set<std::string> overridden;
    const std::vector<fs::path> folders = applicationFolders();
    const ExecutableSearchPath programs;
    const std::vector<std::string> desktops = currentDesktops();
    // Most important first, so that an entry is known before the ones it overrides.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        std::error_code error;
        if (!fs::is_directory(*folder, error)) {
            continue;
        }
        std::vector<InstalledApplication>& source = sources.emplace_back();
        for (const DesktopEntryFile& file : desktopEntryFiles(*folder)) {
            if (!overridden.insert(file.desktopId).second) {
                continue;
            }
            if (auto application = shownApplication(file, programs, desktops)) {
                source.push_back(std::move(*application));
            }
        }
    }
    std::reverse(sources.begin(), sources.end());
    return sources;
}

std::optional<InstalledApplication> GioApplicationSources::webBrowser() {
    g_autoptr(GAppInfo) browser = g_app_info_get_default_for_uri_scheme("https");
    if (browser == nullptr || !G_IS_DESKTOP_APP_INFO(browser)) {
        return std::nullopt;
    }
    const char* desktopId = g_app_info_get_id(browser);
    const char* path = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(browser));
    if (desktopId == nullptr || path == nullptr) {
        return std::nullopt;
    }
    return installedApplication(browser, desktopId, path);
}

}  // namespace quorelle
