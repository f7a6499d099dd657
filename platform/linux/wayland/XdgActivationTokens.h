#pragma once

#include <chrono>
#include <memory>

#include "StartupNotifier.h"
#include "WaylandDisplay.h"

struct xdg_activation_v1;

namespace quorelle {

// Announces launches on Wayland with an activation token from the compositor's xdg-activation
// protocol, asked for before each launch, for the application of the launched desktop entry
// (for a web address, for no application in particular). The helper has no surface and
// no input serial to give: sway, KWin and GNOME Shell grant a token all the same, and whether
// the launched window then takes the focus is the compositor's choice. A compositor that hands
// out no token in time leaves the launch without one.
//
// The display must outlive it.
class XdgActivationTokens final : public StartupNotifier {
  public:
    static constexpr std::chrono::milliseconds kTimeLimit{250};

    // Null when the compositor does not offer xdg-activation.
    static std::unique_ptr<XdgActivationTokens> create(WaylandDisplay& display);
    XdgActivationTokens(const XdgActivationTokens&) = delete;
    XdgActivationTokens& operator=(const XdgActivationTokens&) = delete;
    ~XdgActivationTokens() override;

    std::optional<std::string> activationToken(const StartupRequest& request) override;
    // Asked only when the compositor gave no token before the launch; it is not asked again.
    std::optional<std::string> beginStartup(const StartupRequest&) override { return std::nullopt; }
    // A token that was not used simply expires.
    void startupFailed(const std::string&) override {}

  private:
    XdgActivationTokens(WaylandDisplay& display, xdg_activation_v1* activation)
        : display_(display), activation_(activation) {}

    WaylandDisplay& display_;
    xdg_activation_v1* activation_;
};

}  // namespace quorelle
