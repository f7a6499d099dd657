#include "GioApplicationSources.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "DesktopEntryFiles.h"
#include "DesktopEntryKeyFile.h"
#include "DesktopId.h"
#include "ExecutableSearchPath.h"

namespace quorelle {

namespace {

namespace fs = std::filesystem;

// The entry's Icon key as a theme icon name, or as the path of an image file.
std::string iconNameOf(GAppInfo* info) {
    // The icon belongs to the info and is not released here. It is null for an entry without an
    // icon; both type checks are then false and the name stays empty.
    GIcon* icon = g_app_info_get_icon(info);
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        // A themed icon can carry several names in order of preference, of which the first is
        // taken.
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

// Gives nothing both for an entry that cannot be loaded and for one that is not to be shown. The
// caller has recorded the id by then, so either kind still hides its namesakes.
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
    const ExecutableSearchPath programs;
    const std::vector<std::string> desktops = currentDesktops();
    for (const std::vector<DesktopEntryFile>& folder : desktopEntryFilesByFolder()) {
        std::vector<InstalledApplication>& source = sources.emplace_back();
        for (const DesktopEntryFile& file : folder) {
            if (auto application = shownApplication(file, programs, desktops)) {
                source.push_back(std::move(*application));
            }
        }
    }
    // The catalogue takes the least important first.
    std::reverse(sources.begin(), sources.end());
    return sources;
}

std::optional<InstalledApplication> GioApplicationSources::webBrowser() {
    g_autoptr(GAppInfo) browser = g_app_info_get_default_for_uri_scheme("https");
    // Only a desktop entry has the file name asked for below, so a handler of another kind counts
    // as no browser. The type check must come before the cast.
    if (browser == nullptr || !G_IS_DESKTOP_APP_INFO(browser)) {
        return std::nullopt;
    }
    const char* desktopId = g_app_info_get_id(browser);
    const char* path = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(browser));
    if (desktopId == nullptr || path == nullptr) {
        return std::nullopt;
    }
    // No menu check applies here: a default browser is returned even if its entry is left out of
    // the menus.
    return installedApplication(browser, desktopId, path);
}

}  // namespace quorelle
