/*
 * Acts as an X client whose windows tests can map, activate and look up. connect() must come
 * first, since it opens the connection, fills the EWMH atoms that the other methods use, and maps
 * a probe window until the window manager lists it. After that, create() maps a described window
 * and polls the client list for it, while activate() leaves the request to xdotool and then polls
 * the active window. Waiting is done by polling with a deadline, so a window manager that never
 * answers gives a failed result, not a hang.
 */
#include "TestWindows.h"

#include <xcb/xcb_icccm.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <span>

namespace quorelle::test {
namespace {

constexpr int kWaitMilliseconds = 5000;
constexpr int kPollMilliseconds = 10;
constexpr int kRemapMilliseconds = 50;

// Whether the window manager has done what the condition asks within a few seconds.
template <typename Condition>
bool eventually(Condition condition) {
    // The condition is tested before the deadline, so one that already holds costs no sleep, and
    // one that comes true during the last sleep still counts.
    const QDeadlineTimer deadline(kWaitMilliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

}  // namespace

// The flag keeps the wipe away from an ewmh_ that was never filled, as when connect() was not
// called or failed early.
TestWindows::~TestWindows() {
    if (hasAtoms_) {
        xcb_ewmh_connection_wipe(&ewmh_);
    }
    if (connection_) {
        xcb_disconnect(connection_);
    }
}

QString TestWindows::connect(const QString& display) {
    display_ = display;
    connection_ = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // destructor must still disconnect it.
    if (xcb_connection_has_error(connection_)) {
        return "cannot connect to " + display;
    }
    hasAtoms_ =
        xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_), nullptr) != 0;
    if (!hasAtoms_) {
        return QStringLiteral("cannot intern the EWMH atoms");
    }
    return waitForWindowManager() ? QString()
                                  : QStringLiteral("the window manager takes no windows");
}

xcb_window_t TestWindows::create(const WindowDescription& description) {
    const xcb_window_t window = createUnmapped(description);
    // One map request is enough here, because connect() has already seen the window manager take a
    // window.
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    return eventually([&] { return isManaged(window); }) ? window : 0;
}

// Sets the properties before any mapping, so that they are there when the window manager first
// looks at the window. Nothing is flushed here; the callers flush after their map request.
xcb_window_t TestWindows::createUnmapped(const WindowDescription& description) {
    const xcb_screen_t* screen = ewmh_.screens[0];
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // WM_CLASS holds two strings, each ended by a zero byte, and the length counts both zeros:
    // "probe" and "Probe" make 12 bytes.
    const std::string windowClass = description.instanceName + '\0' + description.className + '\0';
    xcb_icccm_set_wm_class(connection_, window, static_cast<std::uint32_t>(windowClass.size()),
                           windowClass.data());
    xcb_ewmh_set_wm_pid(&ewmh_, window, static_cast<std::uint32_t>(description.processIdentifier));
    if (description.kind == WindowKind::dock) {
        xcb_atom_t type = ewmh_._NET_WM_WINDOW_TYPE_DOCK;
        xcb_ewmh_set_wm_window_type(&ewmh_, window, 1, &type);
    } else if (description.kind == WindowKind::offTaskbar) {
        // A client may write _NET_WM_STATE itself only while the window is unmapped; later changes
        // have to be asked of the window manager by message.
        xcb_atom_t state = ewmh_._NET_WM_STATE_SKIP_TASKBAR;
        xcb_ewmh_set_wm_state(&ewmh_, window, 1, &state);
    }
    return window;
}

// openbox announces itself on the root window before it has finished starting and drops the
// map requests that come in meanwhile, so a probe window is mapped again until it is taken.
bool TestWindows::waitForWindowManager() {
    const xcb_window_t probe = createUnmapped({"probe", "Probe", 1});
    const QDeadlineTimer deadline(kWaitMilliseconds);
    bool managed = false;
    while (!managed && !deadline.hasExpired()) {
        xcb_map_window(connection_, probe);
        xcb_flush(connection_);
        // The pause gives the window manager time to list the probe before the next request;
        // within the deadline this allows about 5000 / 50 = 100 tries.
        QThread::msleep(kRemapMilliseconds);
        managed = isManaged(probe);
    }
    xcb_destroy_window(connection_, probe);
    xcb_flush(connection_);
    return managed;
}

bool TestWindows::activate(xcb_window_t window) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), {"windowactivate", "--sync", QString::number(window)});
    if (!xdotool.waitForFinished() || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0) {
        return false;
    }
    // xdotool's --sync waits for the input focus; the window manager updates
    // _NET_ACTIVE_WINDOW only once it has seen the focus arrive, a moment later.
    return waitUntilActive(window);
}

bool TestWindows::waitUntilActive(xcb_window_t window) {
    // A failed query reads as window 0, which does not match a real window, so polling simply goes
    // on.
    return eventually([&] { return activeWindow() == window; });
}

xcb_window_t TestWindows::activeWindow() {
    xcb_window_t active = 0;
    if (!xcb_ewmh_get_active_window_reply(&ewmh_, xcb_ewmh_get_active_window(&ewmh_, 0), &active,
                                          nullptr)) {
        return 0;
    }
    return active;
}

bool TestWindows::isManaged(xcb_window_t window) {
    xcb_ewmh_get_windows_reply_t clients;
    if (!xcb_ewmh_get_client_list_reply(&ewmh_, xcb_ewmh_get_client_list(&ewmh_, 0), &clients,
                                        nullptr)) {
        return false;
    }
    const std::span listed(clients.windows, clients.windows_len);
    const bool managed = std::ranges::find(listed, window) != listed.end();
    // The window list lives inside the reply, so the search result is taken before the wipe frees
    // it.
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return managed;
}

}  // namespace quorelle::test
