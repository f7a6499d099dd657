#include "XcbConnection.h"

#include <xcb/xcb.h>
// The XKB protocol header names a structure member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include "XcbReply.h"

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

bool usesKeyboardExtension(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present) {
        return false;
    }
    const auto version = ownReply(xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
        nullptr));
    return version && version->supported;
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
