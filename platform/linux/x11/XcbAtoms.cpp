#include "XcbAtoms.h"

#include <xcb/xcb.h>

#include "XcbReply.h"

namespace quorelle {

std::optional<std::vector<std::uint32_t>> internAtoms(xcb_connection_t* connection,
                                                      std::span<const std::string_view> names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const std::string_view name : names) {
        cookies.push_back(
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()));
    }
    std::vector<std::uint32_t> atoms;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const auto reply = ownReply(xcb_intern_atom_reply(connection, cookie, nullptr));
        if (!reply) {
            return std::nullopt;
        }
        atoms.push_back(reply->atom);
    }
    return atoms;
}

std::uint32_t createPropertyWindow(xcb_connection_t* connection, std::uint32_t root) {
    const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &eventMask);
    xcb_flush(connection);
    return window;
}

}  // namespace quorelle
