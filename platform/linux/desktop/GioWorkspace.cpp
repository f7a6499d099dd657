#include "GioWorkspace.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <utility>

#include "ApplicationFolders.h"
#include "DesktopId.h"
#include "GioLaunchContext.h"

namespace quorelle {

std::optional<std::filesystem::path> GioWorkspace::applicationLocation(
    const std::string& bundleIdentifier) {
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new(desktopId(bundleIdentifier).c_str());
    if (info == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(g_desktop_app_info_get_filename(info));
}

bool GioWorkspace::openApplication(const std::filesystem::path& location) {
    // Launching again is no way to bring most programs forward: they open another window, or
    // start a second instance.
    if (bringToFront(location)) {
        return true;
    }
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(location.c_str());
    if (info == nullptr) {
        logger_.error("Cannot open " + location.string() +
                      ": no application entry is there, or its program is not installed");
        return false;
    }
    g_autoptr(GAppLaunchContext) context = newLaunchContext(startups_);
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
    g_autoptr(GAppLaunchContext) context = newLaunchContext(startups_);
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
