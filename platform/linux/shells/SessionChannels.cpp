/*
 * Gathers facts about the running session and derives from them one channel for each need.
 * readSessionFacts does the reading from the environment, the compositor and the bus;
 * chooseSessionChannels works on the facts it is given alone, so equal facts give equal choices.
 * On X11 the set is fixed except for the layouts. On Wayland the choice starts from the struct's
 * defaults, and a need that no fact supports stays at none.
 */
#include "SessionChannels.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "WaylandDisplay.h"

namespace quorelle {
namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// The first match wins, and the result is more than a label: chooseSessionChannels compares it
// with the same spellings, so a name changed here must change there too. The desktops {"ubuntu",
// "GNOME"} give "GNOME"; an unrecognised list gives its last name.
std::string waylandDesktopName(const SessionFacts& facts) {
    if (contains(facts.desktops, "GNOME")) {
        return "GNOME";
    }
    if (contains(facts.desktops, "KDE")) {
        return "KDE Plasma";
    }
    if (facts.hasSwaySocket || contains(facts.desktops, "sway")) {
        return "sway";
    }
    if (contains(facts.waylandGlobals, "weston_desktop_shell")) {
        return "weston";
    }
    return facts.desktops.empty() ? "this desktop" : facts.desktops.back();
}

// The values are matched to the members of SessionChannels by position, so reordering those
// members means reordering these; the closing true is bindsAltTab.
SessionChannels x11Channels(const SessionFacts& facts) {
    using Channels = SessionChannels;
    return {"X11",
            Channels::FrontApplication::ewmh,
            Channels::Clipboard::x11,
            facts.plasmaLayoutsRun ? Channels::Layouts::plasma : Channels::Layouts::xkb,
            Channels::Search::gnomeShortcut,
            true};
}

bool isEnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Empty names are dropped and null counts as empty: "ubuntu::GNOME" gives "ubuntu" and "GNOME".
std::vector<std::string> splitDesktops(const char* value) {
    std::vector<std::string> names;
    std::string_view rest = value != nullptr ? value : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (colon != 0) {
            names.emplace_back(rest.substr(0, colon));
        }
        // The last name has no colon after it. Adding 1 to npos would wrap to 0 and leave the rest
        // unchanged, so the loop would never end.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return names;
}

// Without a session bus there is no interface to ask, and the service counts as not running.
bool serviceRuns(const QString& name) {
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus != nullptr && bus->isServiceRegistered(name).value();
}

}  // namespace

SessionChannels chooseSessionChannels(const SessionFacts& facts) {
    if (!facts.isWayland) {
        return x11Channels(facts);
    }
    using Channels = SessionChannels;
    Channels channels;
    channels.desktopName = waylandDesktopName(facts);
    const bool gnome = channels.desktopName == "GNOME";
    const bool plasma = channels.desktopName == "KDE Plasma";
    const bool sway = channels.desktopName == "sway";
    const bool weston = channels.desktopName == "weston";

    // The global is tested before the names, so a compositor that offers it gets foreignToplevel
    // even when it is called GNOME or KDE Plasma. Plasma without a running KWin stays at none.
    if (contains(facts.waylandGlobals, "zwlr_foreign_toplevel_manager_v1")) {
        channels.frontApplication = Channels::FrontApplication::foreignToplevel;
    } else if (plasma && facts.kwinRuns) {
        channels.frontApplication = Channels::FrontApplication::kwinScript;
    } else if (gnome) {
        channels.frontApplication = Channels::FrontApplication::gnomeExtension;
    }

    // Without data control the X clipboard is all there is; Mutter and most compositors bridge
    // it to Wayland's, but weston crashes when an X program sets it.
    if (contains(facts.waylandGlobals, "zwlr_data_control_manager_v1")) {
        channels.clipboard = Channels::Clipboard::dataControl;
    } else if (!weston) {
        channels.clipboard = Channels::Clipboard::x11;
    }

    // The running service outranks the desktop's name. The last branch asks for the socket, not
    // the name: a session called sway without $SWAYSOCK has no layouts channel, yet still counts
    // as sway for Alt+Tab below.
    if (facts.plasmaLayoutsRun) {
        channels.layouts = Channels::Layouts::plasma;
    } else if (gnome) {
        channels.layouts = Channels::Layouts::gnomeExtension;
    } else if (facts.hasSwaySocket) {
        channels.layouts = Channels::Layouts::sway;
    }

    if (gnome) {
        channels.search = Channels::Search::gnomeShortcut;
    } else if (plasma) {
        channels.search = Channels::Search::application;
    }
    // Other compositors may bind Alt+Tab; these two are known not to.
    channels.bindsAltTab = !sway && !weston;
    return channels;
}

// Either variable is enough, so a session whose type is not set still counts as Wayland when a
// display is named.
bool isWaylandSession() {
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    return isEnvironmentSet("WAYLAND_DISPLAY") ||
           (sessionType != nullptr && std::string_view(sessionType) == "wayland");
}

SessionFacts readSessionFacts(const WaylandDisplay* display) {
    SessionFacts facts;
    facts.isWayland = isWaylandSession();
    facts.desktops = splitDesktops(std::getenv("XDG_CURRENT_DESKTOP"));
    // Without a display the list of globals stays empty, and choices that look for a global fall
    // through to their next branch, such as the X clipboard in place of data control.
    if (display != nullptr) {
        for (const WaylandDisplay::Global& global : display->globals()) {
            facts.waylandGlobals.push_back(global.interface);
        }
    }
    facts.hasSwaySocket = isEnvironmentSet("SWAYSOCK");
    facts.kwinRuns = serviceRuns(QStringLiteral("org.kde.KWin"));
    facts.plasmaLayoutsRun = serviceRuns(QStringLiteral("org.kde.keyboard"));
    return facts;
}

}  // namespace quorelle
