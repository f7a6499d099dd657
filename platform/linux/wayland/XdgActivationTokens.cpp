#include "XdgActivationTokens.h"

#include <wayland-client.h>

#include <filesystem>

#include "DesktopId.h"
#include "xdg-activation-v1-client-protocol.h"

namespace quorelle {

std::unique_ptr<XdgActivationTokens> XdgActivationTokens::create(WaylandDisplay& display) {
    auto* activation =
        static_cast<xdg_activation_v1*>(display.bind(xdg_activation_v1_interface, 1));
    if (activation == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<XdgActivationTokens>(new XdgActivationTokens(display, activation));
}

XdgActivationTokens::~XdgActivationTokens() {
    xdg_activation_v1_destroy(activation_);
    display_.flush();
}

std::optional<std::string> XdgActivationTokens::activationToken(const StartupRequest& request) {
    // The compositor matches the token to the window by the application's id.
    const std::string desktopId =
        request.desktopFile.empty()
            ? std::string()
            : applicationIdentifier(std::filesystem::path(request.desktopFile).filename().string());
    static const xdg_activation_token_v1_listener listener = {
        .done = [](void* data, xdg_activation_token_v1*, const char* token) {
            *static_cast<std::optional<std::string>*>(data) = token;
        }};
    std::optional<std::string> received;
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation_);
    xdg_activation_token_v1_add_listener(token, &listener, &received);
    if (!desktopId.empty()) {
        xdg_activation_token_v1_set_app_id(token, desktopId.c_str());
    }
    xdg_activation_token_v1_commit(token);
    // The compositor answers the commit before the round trip's own request.
    display_.roundTrip(WaylandDisplay::Clock::now() + kTimeLimit);
    // Destroyed either way, so that a late answer cannot reach `received`.
    xdg_activation_token_v1_destroy(token);
    display_.flush();
    return received;
}

}  // namespace quorelle
