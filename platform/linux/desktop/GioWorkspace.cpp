#include "GioWorkspace.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <utility>

#include "DesktopEntryFiles.h"
#include "DesktopEntryKeyFile.h"
#include "DesktopId.h"
#include "ExecutableSearchPath.h"

namespace quorelle {

// GIO's own lookup by id opens the file it finds and would wait on a named pipe for ever, so
// the entry is found and read as the catalogue finds and reads it.
std::optional<std::filesystem::path> GioWorkspace::applicationLocation(
    const std::string& bundleIdentifier) {
    std::optional<std::filesystem::path> location =
        desktopEntryFileFor(desktopId(bundleIdentifier));
    if (!location) {
        return std::nullopt;
    }
    const auto entry = DesktopEntryKeyFile::load(*location);
    if (!entry || !entry->isLaunchable(ExecutableSearchPath())) {
        return std::nullopt;
    }
    return location;
}

void GioWorkspace::openApplication(const std::filesystem::path& location) {
    // GIO reads the entry again to launch it; it is looked at first without waiting, so that
    // a named pipe or a huge file put in its place is not handed to GIO.
    if (!DesktopEntryKeyFile::load(location)) {
        return;
    }
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(location.c_str());
    if (info == nullptr) {
        return;
    }
    // Launch failures show nowhere: the user sees that nothing opened.
    g_autoptr(GError) error = nullptr;
    g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
}

bool GioWorkspace::openURL(const std::string& text) {
    if (!g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        return false;
    }
    g_autoptr(GError) error = nullptr;
    g_app_info_launch_default_for_uri(text.c_str(), nullptr, &error);
    return true;
}

bool GioWorkspace::canOpenScheme(const std::string& scheme) {
    g_autoptr(GAppInfo) handler = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    return handler != nullptr;
}

std::optional<std::string> GioWorkspace::frontmostApplicationIdentifier() {
    return tracker_.frontmostApplicationIdentifier();
}

std::vector<RunningApplication> GioWorkspace::runningApplications() {
    return tracker_.runningApplications();
}

void GioWorkspace::observeActivations(ActivationHandler handler) {
    tracker_.observeActivations(std::move(handler));
}

}  // namespace quorelle
