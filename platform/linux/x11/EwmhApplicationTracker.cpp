#include "EwmhApplicationTracker.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "RunningApplicationList.h"
#include "XcbConnection.h"

namespace quorelle {

// Keeps the connection and the EWMH data that refers to it together. It cannot be copied, since
// two copies would wipe the same data. The destructor's body runs before `x` is destroyed, so the
// data is wiped while the connection still exists.
struct EwmhApplicationTracker::Ewmh {
    Ewmh() = default;
    Ewmh(const Ewmh&) = delete;
    Ewmh& operator=(const Ewmh&) = delete;
    ~Ewmh() {
        if (hasAtoms) {
            xcb_ewmh_connection_wipe(&atoms);
        }
    }

    xcb_connection_t* connection() const { return x.get(); }

    XcbConnection x;
    xcb_ewmh_connection_t atoms{};
    // Set only once the atom replies have arrived; it guards the wipe when `connect` gives up
    // early.
    bool hasAtoms = false;
};

namespace {

// The top bit of an event's type marks events that another client sent.
constexpr std::uint8_t kEventTypeMask = 0x7f;

// Cookies of one window's four requests. `receiveFacts` must redeem each of them once, as a reply
// nobody collects stays stored in xcb.
struct WindowRequests {
    xcb_get_property_cookie_t windowClass;
    xcb_get_property_cookie_t processIdentifier;
    xcb_get_property_cookie_t types;
    xcb_get_property_cookie_t states;
};

struct WindowFacts {
    WindowIdentity identity;
    bool isApplicationWindow = false;
};

std::optional<xcb_window_t> supportingWindow(xcb_ewmh_connection_t& ewmh, xcb_window_t window) {
    xcb_window_t supporting = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            &ewmh, xcb_ewmh_get_supporting_wm_check(&ewmh, window), &supporting, nullptr)) {
        // Covers a failed request as well as a window without the property.
        return std::nullopt;
    }
    return supporting;
}

// A window manager that has gone leaves its check window's id on the root window; only a check
// window that still names itself shows one that runs.
bool hasWindowManager(xcb_ewmh_connection_t& ewmh, int screenNumber) {
    const auto check = supportingWindow(ewmh, ewmh.screens[screenNumber]->root);
    // For example, if the root names window 0x400001, that window must name 0x400001 too. If it is
    // gone, the second lookup is empty and the comparison fails. `check` is tested first because
    // an empty optional must not be dereferenced.
    return check && supportingWindow(ewmh, *check) == check;
}

std::optional<xcb_window_t> activeWindow(xcb_ewmh_connection_t& ewmh, int screenNumber) {
    xcb_window_t window = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, screenNumber),
                                          &window, nullptr) ||
        window == XCB_WINDOW_NONE) {
        // Window managers write None when no window has the focus, so this is treated like a
        // missing property.
        return std::nullopt;
    }
    return window;
}

std::optional<std::vector<xcb_window_t>> windowsOf(xcb_ewmh_connection_t& ewmh,
                                                   xcb_get_property_cookie_t request) {
    xcb_ewmh_get_windows_reply_t clients;
    if (!xcb_ewmh_get_windows_reply(&ewmh, request, &clients, nullptr)) {
        return std::nullopt;
    }
    std::vector<xcb_window_t> windows(clients.windows, clients.windows + clients.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return windows;
}

std::vector<xcb_window_t> clientList(xcb_ewmh_connection_t& ewmh, int screenNumber) {
    return windowsOf(ewmh, xcb_ewmh_get_client_list(&ewmh, screenNumber))
        .value_or(std::vector<xcb_window_t>());
}

// Topmost first; the client list, newest first, from a window manager that keeps no stacking
// list.
std::vector<xcb_window_t> windowsFromTheTop(xcb_ewmh_connection_t& ewmh, int screenNumber) {
    auto windows = windowsOf(ewmh, xcb_ewmh_get_client_list_stacking(&ewmh, screenNumber));
    if (!windows) {
        windows = clientList(ewmh, screenNumber);
    }
    std::reverse(windows->begin(), windows->end());
    return *windows;
}

// Sent for several windows before any reply is awaited, so that a long client list costs one
// round trip.
WindowRequests requestFacts(xcb_ewmh_connection_t& ewmh, xcb_window_t window) {
    return {xcb_icccm_get_wm_class(ewmh.connection, window), xcb_ewmh_get_wm_pid(&ewmh, window),
            xcb_ewmh_get_wm_window_type(&ewmh, window), xcb_ewmh_get_wm_state(&ewmh, window)};
}

// The window manager goes by the first type in the list that it knows; a window without one
// is a normal window.
bool hasNormalType(const xcb_ewmh_connection_t& ewmh, const xcb_ewmh_get_atoms_reply_t& types) {
    const std::array otherTypes = {
        ewmh._NET_WM_WINDOW_TYPE_DESKTOP,      ewmh._NET_WM_WINDOW_TYPE_DOCK,
        ewmh._NET_WM_WINDOW_TYPE_TOOLBAR,      ewmh._NET_WM_WINDOW_TYPE_MENU,
        ewmh._NET_WM_WINDOW_TYPE_UTILITY,      ewmh._NET_WM_WINDOW_TYPE_SPLASH,
        ewmh._NET_WM_WINDOW_TYPE_DIALOG,       ewmh._NET_WM_WINDOW_TYPE_DROPDOWN_MENU,
        ewmh._NET_WM_WINDOW_TYPE_POPUP_MENU,   ewmh._NET_WM_WINDOW_TYPE_TOOLTIP,
        ewmh._NET_WM_WINDOW_TYPE_NOTIFICATION, ewmh._NET_WM_WINDOW_TYPE_COMBO,
        ewmh._NET_WM_WINDOW_TYPE_DND};
    // Unknown atoms are passed over. A list of an unknown type, DOCK and NORMAL gives false,
    // because DOCK is the first known one; NORMAL before DOCK gives true. An empty list, or one
    // with only unknown types, falls through to true.
    for (const xcb_atom_t type : std::span(types.atoms, types.atoms_len)) {
        if (type == ewmh._NET_WM_WINDOW_TYPE_NORMAL) {
            return true;
        }
        if (std::ranges::find(otherTypes, type) != otherTypes.end()) {
            return false;
        }
    }
    return true;
}

bool isApplicationWindow(xcb_ewmh_connection_t& ewmh, const WindowRequests& requests) {
    // The starting values are the answer for a window without the property: normal type, and not
    // kept off the taskbar.
    bool normalType = true;
    xcb_ewmh_get_atoms_reply_t types;
    if (xcb_ewmh_get_wm_window_type_reply(&ewmh, requests.types, &types, nullptr)) {
        normalType = hasNormalType(ewmh, types);
        xcb_ewmh_get_atoms_reply_wipe(&types);
    }
    // The state reply is collected even if the type has already ruled the window out; returning
    // early would leave its cookie unredeemed.
    bool skipsTaskbar = false;
    xcb_ewmh_get_atoms_reply_t states;
    if (xcb_ewmh_get_wm_state_reply(&ewmh, requests.states, &states, nullptr)) {
        const std::span stateAtoms(states.atoms, states.atoms_len);
        skipsTaskbar =
            std::ranges::find(stateAtoms, ewmh._NET_WM_STATE_SKIP_TASKBAR) != stateAtoms.end();
        xcb_ewmh_get_atoms_reply_wipe(&states);
    }
    return normalType && !skipsTaskbar;
}

// A window that has gone meanwhile answers with errors, and so has no class, no process and
// the default type.
WindowFacts receiveFacts(xcb_ewmh_connection_t& ewmh, const WindowRequests& requests) {
    WindowFacts facts;
    xcb_icccm_get_wm_class_reply_t windowClass;
    if (xcb_icccm_get_wm_class_reply(ewmh.connection, requests.windowClass, &windowClass,
                                     nullptr)) {
        facts.identity.instanceName = windowClass.instance_name;
        facts.identity.className = windowClass.class_name;
        xcb_icccm_get_wm_class_reply_wipe(&windowClass);
    }
    std::uint32_t processIdentifier = 0;
    if (xcb_ewmh_get_wm_pid_reply(&ewmh, requests.processIdentifier, &processIdentifier, nullptr)) {
        facts.identity.processIdentifier = static_cast<long>(processIdentifier);
    }
    facts.isApplicationWindow = isApplicationWindow(ewmh, requests);
    return facts;
}

// Pagers and taskbars are source 2: window managers honour their requests as the person's own.
constexpr auto kPagerSource = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

bool isActiveWindowChange(const xcb_ewmh_connection_t& ewmh, const xcb_generic_event_t& event) {
    // A PropertyNotify sent by another client arrives as 156, and 156 & 0x7f is 28, the plain
    // event type. The type is checked before the cast, since only this kind of event has the
    // `atom` field at that place.
    return (event.response_type & kEventTypeMask) == XCB_PROPERTY_NOTIFY &&
           reinterpret_cast<const xcb_property_notify_event_t&>(event).atom ==
               ewmh._NET_ACTIVE_WINDOW;
}

}  // namespace

std::unique_ptr<EwmhApplicationTracker> EwmhApplicationTracker::connect(
    WindowResolver resolver, const std::optional<std::string>& displayName) {
    auto ewmh = std::make_unique<Ewmh>();
    int screenNumber = 0;
    ewmh->x = connectToDisplay(displayName, screenNumber);
    if (!ewmh->x) {
        return nullptr;
    }
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(ewmh->connection(), &ewmh->atoms);
    ewmh->hasAtoms = xcb_ewmh_init_atoms_replies(&ewmh->atoms, cookies, nullptr) != 0;
    if (!ewmh->hasAtoms || !hasWindowManager(ewmh->atoms, screenNumber)) {
        return nullptr;
    }
    auto clock = XcbServerClock::connect(displayName);
    if (!clock) {
        return nullptr;
    }
    return std::unique_ptr<EwmhApplicationTracker>(new EwmhApplicationTracker(
        std::move(ewmh), screenNumber, std::move(resolver), std::move(clock)));
}

EwmhApplicationTracker::EwmhApplicationTracker(std::unique_ptr<Ewmh> ewmh, int screenNumber,
                                               WindowResolver resolver,
                                               std::unique_ptr<XcbServerClock> clock)
    : ewmh_(std::move(ewmh)),
      screenNumber_(screenNumber),
      resolver_(std::move(resolver)),
      clock_(std::move(clock)) {}

// `Ewmh` is complete only in this file, so the destructor that deletes it has to be defined here.
EwmhApplicationTracker::~EwmhApplicationTracker() = default;

std::optional<std::string> EwmhApplicationTracker::frontmostApplicationIdentifier() {
    std::optional<std::string> identifier = activeApplication().identifier;
    noticeQueuedActivations();
    return identifier;
}

ApplicationKind EwmhApplicationTracker::frontmostApplicationKind() {
    const ApplicationKind kind = activeApplication().kind;
    noticeQueuedActivations();
    return kind;
}

bool EwmhApplicationTracker::activate(const std::string& identifier) {
    const std::optional<xcb_window_t> window = lastUsedWindowOf(identifier);
    noticeQueuedActivations();
    if (!window) {
        return false;
    }
    const std::uint32_t now = clock_->now();
    const xcb_window_t active = activeWindow(ewmh_->atoms, screenNumber_).value_or(XCB_WINDOW_NONE);
    noticeQueuedActivations();
    xcb_ewmh_request_change_active_window(&ewmh_->atoms, screenNumber_, *window, kPagerSource, now,
                                          active);
    xcb_flush(ewmh_->connection());
    return true;
}

std::optional<xcb_window_t> EwmhApplicationTracker::lastUsedWindowOf(
    const std::string& identifier) {
    std::vector<std::pair<xcb_window_t, WindowRequests>> requests;
    for (const xcb_window_t window : windowsFromTheTop(ewmh_->atoms, screenNumber_)) {
        requests.emplace_back(window, requestFacts(ewmh_->atoms, window));
    }
    std::optional<xcb_window_t> otherWindow;
    std::optional<xcb_window_t> applicationWindow;
    for (const auto& [window, request] : requests) {
        // Every reply is taken, so that none is left waiting in the connection.
        const WindowFacts facts = receiveFacts(ewmh_->atoms, request);
        if (applicationWindow || resolver_(facts.identity).identifier != identifier) {
            continue;
        }
        if (facts.isApplicationWindow) {
            applicationWindow = window;
        } else if (!otherWindow) {
            otherWindow = window;
        }
    }
    return applicationWindow ? applicationWindow : otherWindow;
}

std::vector<RunningApplication> EwmhApplicationTracker::runningApplications() {
    std::vector<RunningApplication> applications = listRunningApplications();
    noticeQueuedActivations();
    return applications;
}

void EwmhApplicationTracker::observeActivations(Workspace::ActivationHandler handler) {
    activationHandlers_.add(std::move(handler));
    if (notifier_) {
        return;
    }
    const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(ewmh_->connection(), ewmh_->atoms.screens[screenNumber_]->root,
                                 XCB_CW_EVENT_MASK, &eventMask);
    // Read after asking for the changes, so that none can slip in between unnoticed.
    activationHandlers_.startFrom(activeApplication().identifier);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(ewmh_->connection()),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { reportActivations(); });
    noticeQueuedActivations();
}

WindowApplication EwmhApplicationTracker::activeApplication() {
    const auto window = activeWindow(ewmh_->atoms, screenNumber_);
    return window ? applicationOf(*window) : WindowApplication{};
}

WindowApplication EwmhApplicationTracker::applicationOf(std::uint32_t window) {
    return resolver_(receiveFacts(ewmh_->atoms, requestFacts(ewmh_->atoms, window)).identity);
}

std::vector<RunningApplication> EwmhApplicationTracker::listRunningApplications() {
    std::vector<WindowRequests> requests;
    for (const xcb_window_t window : clientList(ewmh_->atoms, screenNumber_)) {
        requests.push_back(requestFacts(ewmh_->atoms, window));
    }
    std::vector<RunningApplication> applications;
    for (const WindowRequests& request : requests) {
        const WindowFacts facts = receiveFacts(ewmh_->atoms, request);
        addRunningApplication(applications, resolver_(facts.identity).identifier,
                              facts.isApplicationWindow);
    }
    return applications;
}

void EwmhApplicationTracker::reportActivations() {
    takeEvents();
    while (activeWindowChanged_) {
        // Cleared before the read, so a change that arrives during it sets the flag again and
        // causes another pass. Several changes already queued collapse into one read: going from A
        // to B to C may report only C.
        activeWindowChanged_ = false;
        reportActiveApplication();
        // Reading the active window may have taken new events off the socket.
        takeEvents();
    }
    // Checked after the events already received have been handled. The `isEnabled` test keeps a
    // queued call that arrives later from logging the loss again.
    if (xcb_connection_has_error(ewmh_->connection()) && notifier_->isEnabled()) {
        stopObservingLostConnection();
    }
}

void EwmhApplicationTracker::reportActiveApplication() {
    const auto window = activeWindow(ewmh_->atoms, screenNumber_);
    if (!window) {
        return;
    }
    activationHandlers_.report(applicationOf(*window).identifier);
}

void EwmhApplicationTracker::takeEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(ewmh_->connection())) {
        // The flag is only ever raised here, so an unrelated event later in the queue cannot hide
        // a change. xcb allocates each event with malloc and leaves freeing it to the caller.
        activeWindowChanged_ = activeWindowChanged_ || isActiveWindowChange(ewmh_->atoms, *event);
        std::free(event);
    }
}

// Replies and events share the socket: waiting for a reply queues the events that came before
// it inside xcb, and the socket notifier never hears of them.
void EwmhApplicationTracker::noticeQueuedActivations() {
    if (!notifier_) {
        return;
    }
    takeEvents();
    if (activeWindowChanged_) {
        // Queued so that the handler never runs inside the query that called this. With the
        // notifier as context, Qt drops the call if the notifier is destroyed first. If several
        // calls pile up, the first clears the flag and the rest find nothing to report.
        QMetaObject::invokeMethod(
            notifier_.get(), [this] { reportActivations(); }, Qt::QueuedConnection);
    }
}

// A closed socket stays readable; left enabled, the notifier would spin the main loop.
void EwmhApplicationTracker::stopObservingLostConnection() {
    notifier_->setEnabled(false);
    qWarning("Lost the connection to the X server: application activations are not followed");
}

}  // namespace quorelle
