#include "GioWorkspace.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <utility>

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

void GioWorkspace::openApplication(const std::filesystem::path& location) {
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(location.c_str());
    if (info == nullptr) {
        return;
    }
    const char* desktopFileId = g_app_info_get_id(G_APP_INFO(info));
    g_autoptr(GAppLaunchContext) context = newLaunchContext(
        tokens_.tokenFor(desktopFileId != nullptr ? applicationIdentifier(desktopFileId) : ""));
    // Launch failures show nowhere: the user sees that nothing opened.
    g_autoptr(GError) error = nullptr;
    g_app_info_launch(G_APP_INFO(info), nullptr, context, &error);
}

bool GioWorkspace::openURL(const std::string& text) {
    if (!g_uri_is_valid(text.c_str(), G_URI_FLAGS_NONE, nullptr)) {
        return false;
    }
    g_autofree char* scheme = g_uri_parse_scheme(text.c_str());
    g_autoptr(GAppInfo) handler = g_app_info_get_default_for_uri_scheme(scheme);
    const char* handlerId = handler != nullptr ? g_app_info_get_id(handler) : nullptr;
    g_autoptr(GAppLaunchContext) context = newLaunchContext(
        tokens_.tokenFor(handlerId != nullptr ? applicationIdentifier(handlerId) : ""));
    g_autoptr(GError) error = nullptr;
    g_app_info_launch_default_for_uri(text.c_str(), context, &error);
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
