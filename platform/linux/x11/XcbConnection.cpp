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

}  // namespace quorelle
