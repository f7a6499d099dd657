#include "WaylandDisplay.h"

#include <poll.h>
#include <wayland-client.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>

#include "PollTimeout.h"

namespace quorelle {
namespace {

struct SyncState {
    bool done = false;
};

void syncDone(void* data, wl_callback* /*callback*/, std::uint32_t /*serial*/) {
    static_cast<SyncState*>(data)->done = true;
}

const wl_callback_listener kSyncListener = {.done = syncDone};

}  // namespace

std::unique_ptr<WaylandDisplay> WaylandDisplay::connect(
    const std::optional<std::string>& socketName) {
    wl_display* display = wl_display_connect(socketName ? socketName->c_str() : nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    std::unique_ptr<WaylandDisplay> connection(new WaylandDisplay(display));
    if (!connection->roundTrip(Clock::now() + kStartTimeLimit)) {
        return nullptr;
    }
    return connection;
}

WaylandDisplay::WaylandDisplay(wl_display* display) : display_(display) {
    static const wl_registry_listener listener = {.global = announceGlobal,
                                                  .global_remove = removeGlobal};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
}

WaylandDisplay::~WaylandDisplay() {
    notifier_.reset();
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandDisplay::announceGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name,
                                    const char* interface, std::uint32_t version) {
    static_cast<WaylandDisplay*>(data)->globals_.push_back({name, interface, version});
}

void WaylandDisplay::removeGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name) {
    std::erase_if(static_cast<WaylandDisplay*>(data)->globals_,
                  [name](const Global& global) { return global.name == name; });
}

bool WaylandDisplay::offers(std::string_view interface) const {
    return std::ranges::any_of(
        globals_, [interface](const Global& global) { return global.interface == interface; });
}

void* WaylandDisplay::bind(const wl_interface& interface, std::uint32_t maxVersion) {
    const auto global =
        std::ranges::find(globals_, std::string_view(interface.name), &Global::interface);
    if (global == globals_.end()) {
        return nullptr;
    }
    return wl_registry_bind(registry_, global->name, &interface,
                            std::min(global->version, maxVersion));
}

bool WaylandDisplay::roundTrip(Clock::time_point deadline) {
    SyncState state;
    wl_callback* callback = wl_display_sync(display_);
    wl_callback_add_listener(callback, &kSyncListener, &state);
    const int descriptor = wl_display_get_fd(display_);
    while (!state.done && !hasFailed()) {
        while (wl_display_prepare_read(display_) != 0) {
            wl_display_dispatch_pending(display_);
        }
        if (state.done) {
            wl_display_cancel_read(display_);
            break;
        }
        wl_display_flush(display_);
        pollfd readable{.fd = descriptor, .events = POLLIN, .revents = 0};
        const int ready = poll(&readable, 1, pollTimeout(deadline));
        if (ready <= 0) {
            wl_display_cancel_read(display_);
            if (ready == 0 || errno != EINTR) {
                break;
            }
            continue;
        }
        if (wl_display_read_events(display_) != 0) {
            break;
        }
        wl_display_dispatch_pending(display_);
    }
    // A late answer must not reach the state on this stack.
    wl_callback_destroy(callback);
    return state.done;
}

void WaylandDisplay::flush() {
    wl_display_flush(display_);
}

void WaylandDisplay::dispatchFromEventLoop() {
    if (notifier_) {
        return;
    }
    notifier_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { dispatchArrivedEvents(); });
    // Events that earlier round trips read have been waiting in the queue.
    wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
}

void WaylandDisplay::dispatchArrivedEvents() {
    if (wl_display_prepare_read(display_) == 0) {
        wl_display_read_events(display_);
    }
    wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    // A closed socket stays readable; left enabled, the notifier would spin the main loop.
    if (hasFailed()) {
        notifier_->setEnabled(false);
    }
}

bool WaylandDisplay::hasFailed() const {
    return wl_display_get_error(display_) != 0;
}

}  // namespace quorelle
