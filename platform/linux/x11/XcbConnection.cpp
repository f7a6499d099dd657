#include "XcbConnection.h"

#include <xcb/xcb.h>

namespace quorelle {

void XcbDisconnect::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

XcbConnection connectToDisplay(const std::optional<std::string>& displayName, int& screenNumber) {
    // xcb_connect never returns null: a failed connection is an object in the error state,
    // which still has to be disconnected.
    XcbConnection connection(
        xcb_connect(displayName ? displayName->c_str() : nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get())) {
        return nullptr;
    }
    return connection;
}

std::optional<std::uint32_t> rootWindow(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int screen = 0; screens.rem > 0; ++screen, xcb_screen_next(&screens)) {
        if (screen == screenNumber) {
            return screens.data->root;
        }
    }
    return std::nullopt;
}

}  // namespace quorelle
