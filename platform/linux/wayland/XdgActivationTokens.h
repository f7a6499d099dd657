#pragma once

#include <chrono>
#include <memory>

#include "LaunchTokens.h"
#include "WaylandDisplay.h"

struct xdg_activation_v1;

namespace quorelle {

// Launch tokens from the compositor's xdg-activation protocol. The helper has no surface and
// no input serial to give: whether the launched window then takes the focus is the
// compositor's choice (see docs/wayland.md for what each one does).
//
// The display must outlive it.
class XdgActivationTokens final : public LaunchTokens {
  public:
    // How long the compositor gets to hand out a token before the launch goes without one.
    static constexpr std::chrono::milliseconds kTimeLimit{250};

    // Null when the compositor does not offer xdg-activation.
    static std::unique_ptr<XdgActivationTokens> create(WaylandDisplay& display);
    XdgActivationTokens(const XdgActivationTokens&) = delete;
    XdgActivationTokens& operator=(const XdgActivationTokens&) = delete;
    ~XdgActivationTokens() override;

    std::optional<std::string> tokenFor(const std::string& desktopId) override;

  private:
    XdgActivationTokens(WaylandDisplay& display, xdg_activation_v1* activation)
        : display_(display), activation_(activation) {}

    WaylandDisplay& display_;
    xdg_activation_v1* activation_;
};

}  // namespace quorelle
