#include "XcbServerClock.h"

#include <xcb/xcb.h>

#include <array>
#include <string_view>

#include "XcbAtoms.h"
#include "XcbEventWait.h"

namespace quorelle {

std::unique_ptr<XcbServerClock> XcbServerClock::connect(
    const std::optional<std::string>& displayName) {
    int screenNumber = 0;
    XcbConnection connection = connectToDisplay(displayName, screenNumber);
    if (!connection) {
        return nullptr;
    }
    const auto root = rootWindow(connection.get(), screenNumber);
    const std::array<std::string_view, 1> names = {"QUORELLE_SERVER_TIME"};
    const auto atoms = internAtoms(connection.get(), names);
    if (!root || !atoms) {
        return nullptr;
    }
    const std::uint32_t window = createPropertyWindow(connection.get(), *root);
    return std::unique_ptr<XcbServerClock>(
        new XcbServerClock(std::move(connection), screenNumber, *root, window, (*atoms)[0]));
}

XcbServerClock::XcbServerClock(XcbConnection connection, int screenNumber, std::uint32_t root,
                               std::uint32_t window, std::uint32_t property)
    : connection_(std::move(connection)),
      screenNumber_(screenNumber),
      root_(root),
      window_(window),
      property_(property) {}

XcbServerClock::~XcbServerClock() = default;

std::uint32_t XcbServerClock::now() {
    xcb_connection_t* const x = connection_.get();
    // Appending nothing changes nothing but still makes the server announce the change.
    xcb_change_property(x, XCB_PROP_MODE_APPEND, window_, property_, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(x);
    const XcbEvent change = waitForEvent(
        x,
        [this](const xcb_generic_event_t& event) {
            if (eventType(event) != XCB_PROPERTY_NOTIFY) {
                return false;
            }
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return notify.window == window_ && notify.atom == property_;
        },
        std::chrono::steady_clock::now() + kAnswerTime);
    if (!change) {
        return XCB_CURRENT_TIME;
    }
    return reinterpret_cast<const xcb_property_notify_event_t*>(change.get())->time;
}

}  // namespace quorelle
