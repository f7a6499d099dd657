#pragma once

#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ActivationHandlers.h"
#include "ActiveApplicationTracker.h"
#include "WindowIdentity.h"
#include "XcbServerClock.h"

namespace quorelle {

// Follows the applications of an X11 session through the root window properties that an EWMH
// window manager keeps: _NET_ACTIVE_WINDOW for the frontmost application and its activations,
// _NET_CLIENT_LIST for the running ones. Windows are named through the resolver.
//
// - The frontmost application is the one that owns the active window; none when no window is
//   active or the resolver knows no application for it.
// - Running applications follow the client list (oldest window first), one entry per
//   application at the place of its first window. Windows of no known application are left
//   out. An application is regular when one of its windows is an ordinary application window:
//   of type normal (or of no type the window manager knows) and not kept off the taskbar.
//   Docks, desktops, panels, splash screens and tool windows are not.
// - An activation is reported when the active window changes to a window of an application
//   other than the one in front before. Focus moving between the windows of one application
//   reports nothing. A window of no known application is not reported but ends the previous
//   application's turn, so coming back to it is reported again. Moments without an active
//   window (window managers pass through them while focus moves) change nothing. Every handler
//   registered hears every activation.
// - The kind of the frontmost application is what the resolver says of the active window.
// - Activating an application asks the window manager, as a pager would (_NET_ACTIVE_WINDOW
//   with the server's time of now), for the topmost of its windows, which is the one used last:
//   window managers raise the window they activate. Ordinary application windows come before
//   its other windows (panels, tool windows).
class EwmhApplicationTracker final : public ActiveApplicationTracker {
  public:
    // Null when no X server answers or no EWMH window manager runs on it.
    static std::unique_ptr<EwmhApplicationTracker> connect(
        WindowResolver resolver, const std::optional<std::string>& displayName = std::nullopt);
    ~EwmhApplicationTracker() override;

    std::optional<std::string> frontmostApplicationIdentifier() override;
    ApplicationKind frontmostApplicationKind() override;
    std::vector<RunningApplication> runningApplications() override;
    void observeActivations(Workspace::ActivationHandler handler) override;
    bool activate(const std::string& identifier) override;

  private:
    struct Ewmh;

    EwmhApplicationTracker(std::unique_ptr<Ewmh> ewmh, int screenNumber, WindowResolver resolver,
                           std::unique_ptr<XcbServerClock> clock);

    WindowApplication activeApplication();
    WindowApplication applicationOf(std::uint32_t window);
    std::optional<std::uint32_t> lastUsedWindowOf(const std::string& identifier);
    std::vector<RunningApplication> listRunningApplications();
    void reportActivations();
    void reportActiveApplication();
    void takeEvents();
    void noticeQueuedActivations();
    void stopObservingLostConnection();

    std::unique_ptr<Ewmh> ewmh_;
    int screenNumber_;
    WindowResolver resolver_;
    std::unique_ptr<XcbServerClock> clock_;
    ActivationHandlers activationHandlers_;
    bool activeWindowChanged_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorelle
