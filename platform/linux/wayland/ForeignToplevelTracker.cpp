#include "ForeignToplevelTracker.h"

#include <wayland-client.h>

#include <algorithm>
#include <span>

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace quorelle {

// Events arrive in batches that end with "done"; until then the changes are only pending.
struct ForeignToplevelTracker::Toplevel {
    ForeignToplevelTracker* owner = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string pendingAppId;
    bool pendingActivated = false;
    bool pendingHasParent = false;

    std::string id() const { return std::to_string(reinterpret_cast<std::uintptr_t>(handle)); }
};

namespace {

constexpr std::uint32_t kManagerVersion = 3;

void ignoreTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void ignoreOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

bool holdsActivated(wl_array* states) {
    const std::span values(static_cast<const std::uint32_t*>(states->data),
                           states->size / sizeof(std::uint32_t));
    return std::ranges::find(values, ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) !=
           values.end();
}

}  // namespace

std::unique_ptr<ForeignToplevelTracker> ForeignToplevelTracker::create(WaylandDisplay& display,
                                                                       WindowResolver resolver) {
    auto* seat = static_cast<wl_seat*>(display.bind(wl_seat_interface, 1));
    if (seat == nullptr) {
        return nullptr;
    }
    auto* manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        display.bind(zwlr_foreign_toplevel_manager_v1_interface, kManagerVersion));
    if (manager == nullptr) {
        wl_seat_destroy(seat);
        return nullptr;
    }
    std::unique_ptr<ForeignToplevelTracker> tracker(
        new ForeignToplevelTracker(display, std::move(resolver), manager, seat));
    // The compositor lists the windows there are now in answer to the bind.
    display.roundTrip(WaylandDisplay::Clock::now() + WaylandDisplay::kStartTimeLimit);
    return tracker;
}

ForeignToplevelTracker::ForeignToplevelTracker(WaylandDisplay& display, WindowResolver resolver,
                                               zwlr_foreign_toplevel_manager_v1* manager,
                                               wl_seat* seat)
    : display_(display), resolver_(std::move(resolver)), manager_(manager), seat_(seat) {
    static const zwlr_foreign_toplevel_manager_v1_listener listener = {.toplevel = announceToplevel,
                                                                       .finished = finish};
    zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &listener, this);
}

ForeignToplevelTracker::~ForeignToplevelTracker() {
    for (const auto& toplevel : toplevels_) {
        zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    }
    if (manager_ != nullptr) {
        zwlr_foreign_toplevel_manager_v1_stop(manager_);
        zwlr_foreign_toplevel_manager_v1_destroy(manager_);
    }
    wl_seat_destroy(seat_);
    display_.flush();
}

void ForeignToplevelTracker::announceToplevel(void* data,
                                              zwlr_foreign_toplevel_manager_v1* /*manager*/,
                                              zwlr_foreign_toplevel_handle_v1* handle) {
    static const zwlr_foreign_toplevel_handle_v1_listener listener = {
        .title = ignoreTitle,
        .app_id = [](void* toplevel, zwlr_foreign_toplevel_handle_v1*,
                     const char* appId) { static_cast<Toplevel*>(toplevel)->pendingAppId = appId; },
        .output_enter = ignoreOutput,
        .output_leave = ignoreOutput,
        .state =
            [](void* toplevel, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
                static_cast<Toplevel*>(toplevel)->pendingActivated = holdsActivated(states);
            },
        .done =
            [](void* changed, zwlr_foreign_toplevel_handle_v1*) {
                auto& toplevel = *static_cast<Toplevel*>(changed);
                toplevel.owner->applyChanges(toplevel);
            },
        .closed =
            [](void* closed, zwlr_foreign_toplevel_handle_v1*) {
                auto& toplevel = *static_cast<Toplevel*>(closed);
                toplevel.owner->forget(toplevel);
            },
        .parent =
            [](void* toplevel, zwlr_foreign_toplevel_handle_v1*,
               zwlr_foreign_toplevel_handle_v1* parent) {
                static_cast<Toplevel*>(toplevel)->pendingHasParent = parent != nullptr;
            },
    };
    auto* tracker = static_cast<ForeignToplevelTracker*>(data);
    auto toplevel = std::make_unique<Toplevel>();
    toplevel->owner = tracker;
    toplevel->handle = handle;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &listener, toplevel.get());
    tracker->toplevels_.push_back(std::move(toplevel));
}

// The compositor stops listing windows (it is going away); what is known stays as it was.
void ForeignToplevelTracker::finish(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
    static_cast<ForeignToplevelTracker*>(data)->manager_ = nullptr;
}

void ForeignToplevelTracker::applyChanges(Toplevel& toplevel) {
    const std::string id = toplevel.id();
    windows_.put({id, resolver_({toplevel.pendingAppId, toplevel.pendingAppId, std::nullopt}),
                  !toplevel.pendingHasParent});
    if (toplevel.pendingActivated) {
        windows_.noteActive(id);
    } else {
        windows_.noteInactive(id);
    }
}

void ForeignToplevelTracker::forget(Toplevel& toplevel) {
    windows_.remove(toplevel.id());
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
    std::erase_if(toplevels_, [&toplevel](const auto& known) { return known.get() == &toplevel; });
}

bool ForeignToplevelTracker::activate(const std::string& desktopId) {
    const std::optional<std::string> id = windows_.windowToActivate(desktopId);
    const auto toplevel =
        std::ranges::find_if(toplevels_, [&id](const auto& known) { return id == known->id(); });
    if (toplevel == toplevels_.end()) {
        return false;
    }
    zwlr_foreign_toplevel_handle_v1_activate((*toplevel)->handle, seat_);
    display_.flush();
    return true;
}

}  // namespace quorelle
