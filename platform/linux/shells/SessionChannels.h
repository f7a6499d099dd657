#pragma once

#include <string>
#include <vector>

namespace quorelle {

class WaylandDisplay;

// What the session the programs run in offers, as far as the actions care: read from the
// environment ($XDG_SESSION_TYPE, $WAYLAND_DISPLAY, $XDG_CURRENT_DESKTOP, $SWAYSOCK), from the
// globals the Wayland compositor offers and from the services on the session bus.
struct SessionFacts {
    bool isWayland = false;
    // $XDG_CURRENT_DESKTOP's names, in order ("ubuntu", "GNOME").
    std::vector<std::string> desktops;
    std::vector<std::string> waylandGlobals;
    bool hasSwaySocket = false;
    bool kwinRuns = false;
    // Plasma's keyboard layouts service.
    bool plasmaLayoutsRun = false;
};

// Which adapter serves each need of the actions in a session, and what the session has no way
// for. Chosen once, at start, by what the session offers rather than by its name where it can:
// a wlroots compositor is known by its foreign-toplevel global, whatever it calls itself. An
// X11 session keeps the X11 adapters whatever the desktop.
struct SessionChannels {
    enum class FrontApplication { ewmh, foreignToplevel, kwinScript, gnomeExtension, none };
    enum class Clipboard { x11, dataControl, none };
    enum class Layouts { plasma, xkb, gnomeExtension, sway, none };
    enum class Search { gnomeShortcut, application, none };

    // The desktop's name in messages to the user: "GNOME", "KDE Plasma", "sway", "weston".
    std::string desktopName;
    FrontApplication frontApplication = FrontApplication::none;
    Clipboard clipboard = Clipboard::none;
    Layouts layouts = Layouts::none;
    Search search = Search::none;
    bool bindsAltTab = true;

    bool operator==(const SessionChannels&) const = default;
};

SessionChannels chooseSessionChannels(const SessionFacts& facts);

// Whether this process's session is a Wayland one, from its environment alone.
bool isWaylandSession();

// The facts of this process's session; `display` is the compositor's, null outside Wayland or
// when none answers.
SessionFacts readSessionFacts(const WaylandDisplay* display);

}  // namespace quorelle
