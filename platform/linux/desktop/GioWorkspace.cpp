#include "GioWorkspace.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <utility>

#include "ApplicationFolders.h"
#include "DesktopEntryFiles.h"
#include "DesktopEntryKeyFile.h"
#include "DesktopId.h"
#include "ExecutableSearchPath.h"
#include "GioLaunchContext.h"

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

bool GioWorkspace::openApplication(const std::filesystem::path& location) {
    // Launching again is no way to bring most programs forward: they open another window, or
    // start a second instance.
    if (bringToFront(location)) {
        return true;
    }
    // GIO reads the entry again to launch it; it is looked at first without waiting, so that
    // a named pipe or a huge file put in its place is not handed to GIO.
    g_autoptr(GDesktopAppInfo) info = DesktopEntryKeyFile::load(location)
                                          ? g_desktop_app_info_new_from_filename(location.c_str())
                                          : nullptr;
    if (info == nullptr) {
        logger_.error("Cannot open " + location.string() +
                      ": no application entry is there, or its program is not installed");
        return false;
    }
    g_autoptr(GAppLaunchContext) context =
        newLaunchContext(startups_, startupRequest(G_APP_INFO(info)));
    g_autoptr(GError) error = nullptr;
    if (!g_app_info_launch(G_APP_INFO(info), nullptr, context, &error)) {
        logger_.error("Could not start " + location.string() + ": " + error->message);
        return false;
    }
    return true;
}

bool GioWorkspace::bringToFront(const std::filesystem::path& location) {
    const auto id = desktopIdOfFile(location);
    return id && tracker_.activate(applicationIdentifier(*id));
}

bool GioWorkspace::openURL(const std::string& text) {
    if (!g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        return false;
    }
    g_autoptr(GAppLaunchContext) context = newLaunchContext(startups_, StartupRequest{});
    g_autoptr(GError) error = nullptr;
    if (!g_app_info_launch_default_for_uri(text.c_str(), context, &error)) {
        logger_.error("Could not open " + text + ": " + error->message);
        return false;
    }
    return true;
}

bool GioWorkspace::canOpenScheme(const std::string& scheme) {
    g_autoptr(GAppInfo) handler = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    return handler != nullptr;
}

std::optional<std::string> GioWorkspace::frontmostApplicationIdentifier() {
    return tracker_.frontmostApplicationIdentifier();
}

ApplicationKind GioWorkspace::frontmostApplicationKind() {
    return tracker_.frontmostApplicationKind();
}

std::vector<RunningApplication> GioWorkspace::runningApplications() {
    return tracker_.runningApplications();
}

void GioWorkspace::observeActivations(ActivationHandler handler) {
    tracker_.observeActivations(std::move(handler));
}

}  // namespace quorelle
