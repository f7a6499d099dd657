/*
 * Finds the property that names the keyboard layouts and moves its bytes to and from the X server.
 * find() looks up the root window and the atom once, so read() and write() need nothing but a
 * connection to the same server. read() waits for its reply, while write() only queues a request
 * that the caller must flush.
 */
#include "XkbRulesNamesProperty.h"

#include <xcb/xcb.h>

#include <array>
#include <string_view>

#include "XcbAtoms.h"
#include "XcbConnection.h"
#include "XcbReply.h"

namespace quorelle {
namespace {

// The property is a few short names; this is far more than setxkbmap ever writes.
constexpr std::uint32_t kMaximumWords = 1024;

}  // namespace

std::optional<XkbRulesNamesProperty> XkbRulesNamesProperty::find(xcb_connection_t* connection,
                                                                 int screenNumber) {
    constexpr std::array<std::string_view, 1> kNames = {"_XKB_RULES_NAMES"};
    // Qualified, because the plain name would find the class's own rootWindow().
    const auto root = quorelle::rootWindow(connection, screenNumber);
    const auto atoms = root ? internAtoms(connection, kNames) : std::nullopt;
    if (!atoms) {
        return std::nullopt;
    }
    return XkbRulesNamesProperty(*root, atoms->front());
}

std::optional<std::string> XkbRulesNamesProperty::read(xcb_connection_t* connection) const {
    const auto property = ownReply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, rootWindow_, atom_, XCB_ATOM_STRING, 0, kMaximumWords),
        nullptr));
    // For a missing property the server still replies, with format 0.
    if (!property || property->format != 8) {
        return std::nullopt;
    }
    const auto* value = static_cast<const char*>(xcb_get_property_value(property.get()));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(property.get()));
    // The length is needed because NULs separate the names: without it the string would end after
    // the first.
    return std::string(value, length);
}

void XkbRulesNamesProperty::write(xcb_connection_t* connection, const std::string& value) const {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, rootWindow_, atom_, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(value.size()), value.data());
}

}  // namespace quorelle
