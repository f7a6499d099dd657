#pragma once

#include <optional>
#include <string>

namespace quorelle {

// What a launch tells the desktop about the program it starts.
struct StartupRequest {
    // The entry's name, for the desktop's busy feedback.
    std::string name;
    // The program the entry runs (its Exec's first word).
    std::string binary;
    // The window class the entry says its windows have (StartupWMClass), if it says.
    std::optional<std::string> windowClass;
    // The desktop entry's file.
    std::string desktopFile;
};

// Tells the desktop that a program is being started at the person's request, so that a window
// manager or compositor that keeps new windows from stealing the focus lets its first window
// come to the front. Every launch of applications and web addresses goes through it. On X11 it
// announces a startup-notification sequence as the program starts; on Wayland it asks for an
// xdg-activation token before the launch. Main thread only.
class StartupNotifier {
  public:
    virtual ~StartupNotifier() = default;

    // Asked before every launch (for a web address the request names no entry: GIO picks the
    // handler later): a token the launched program gets as XDG_ACTIVATION_TOKEN, and a program
    // that takes part in startup notification as DESKTOP_STARTUP_ID too, in place of
    // beginStartup's identifier. It is asked before, since GIO copies the launch's environment
    // before it asks for the startup identifier, and GLib before 2.76 hands that identifier
    // over only as DESKTOP_STARTUP_ID, which GTK reads but Qt and foot do not. None where
    // startups are announced as they begin.
    virtual std::optional<std::string> activationToken(const StartupRequest&) {
        return std::nullopt;
    }
    // Called as a program that takes part in startup notification (StartupNotify=true) is
    // started without an activation token. Returns what the program is given as
    // DESKTOP_STARTUP_ID (GLib 2.76 and later also pass it as XDG_ACTIVATION_TOKEN); none when
    // the desktop takes nothing.
    virtual std::optional<std::string> beginStartup(const StartupRequest& request) = 0;
    // The program whose startup began with the identifier (or token) could not be started.
    virtual void startupFailed(const std::string& identifier) = 0;
};

// For desktops without a way to announce a startup: programs start without an identifier.
class NoStartupNotifier : public StartupNotifier {
  public:
    std::optional<std::string> beginStartup(const StartupRequest&) override { return std::nullopt; }
    void startupFailed(const std::string&) override {}
};

}  // namespace quorelle
