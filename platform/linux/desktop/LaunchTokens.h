#pragma once

#include <optional>
#include <string>

namespace quorelle {

// Where a launch gets the token that lets the launched program's window take the focus, so
// that a desktop that prevents focus stealing does not open it behind the current window: an
// xdg-activation token on Wayland, a startup-notification id on X11. Main thread only.
class LaunchTokens {
  public:
    virtual ~LaunchTokens() = default;

    // A token for launching the application with this desktop id (or the handler of a web
    // address); none when the desktop grants none in time.
    virtual std::optional<std::string> tokenFor(const std::string& desktopId) = 0;
};

// For sessions without either mechanism.
class NoLaunchTokens final : public LaunchTokens {
  public:
    std::optional<std::string> tokenFor(const std::string&) override { return std::nullopt; }
};

}  // namespace quorelle
