#include "XkbInputSources.h"

#include <xcb/xcb.h>
// The XKB protocol header names a structure member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdlib>

#include "XcbReply.h"
#include "XkbRulesNames.h"

namespace quorelle {
namespace {

// The property is a few short names; this is far more than setxkbmap ever writes.
constexpr std::uint32_t kRulesNamesMaximumWords = 1024;

bool hasKeyboardExtension(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present) {
        return false;
    }
    const auto version = ownReply(xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
        nullptr));
    return version && version->supported;
}

std::optional<xcb_atom_t> internAtom(xcb_connection_t* connection, std::string_view name) {
    const auto reply = ownReply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return reply->atom;
}

}  // namespace

std::unique_ptr<XkbInputSources> XkbInputSources::connect(
    const std::optional<std::string>& displayName) {
    int screenNumber = 0;
    XcbConnection connection = connectToDisplay(displayName, screenNumber);
    if (!connection || !hasKeyboardExtension(connection.get())) {
        return nullptr;
    }
    const auto root = rootWindow(connection.get(), screenNumber);
    const auto rulesNames = internAtom(connection.get(), "_XKB_RULES_NAMES");
    if (!root || !rulesNames) {
        return nullptr;
    }
    return std::unique_ptr<XkbInputSources>(
        new XkbInputSources(std::move(connection), *root, *rulesNames));
}

XkbInputSources::XkbInputSources(XcbConnection connection, std::uint32_t rootWindow,
                                 std::uint32_t rulesNamesAtom)
    : connection_(std::move(connection)),
      rootWindow_(rootWindow),
      rulesNamesAtom_(rulesNamesAtom) {}

std::vector<std::string> XkbInputSources::selectableSourceIdentifiers() {
    const auto property = ownReply(
        xcb_get_property_reply(connection_.get(),
                               xcb_get_property(connection_.get(), 0, rootWindow_, rulesNamesAtom_,
                                                XCB_ATOM_STRING, 0, kRulesNamesMaximumWords),
                               nullptr));
    if (!property || property->format != 8) {
        return {};
    }
    const auto* value = static_cast<const char*>(xcb_get_property_value(property.get()));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(property.get()));
    return layoutIdentifiers(std::string_view(value, length));
}

std::optional<std::string> XkbInputSources::currentSourceIdentifier() {
    const auto state = ownReply(xcb_xkb_get_state_reply(
        connection_.get(), xcb_xkb_get_state(connection_.get(), XCB_XKB_ID_USE_CORE_KBD), nullptr));
    if (!state) {
        return std::nullopt;
    }
    // A new keymap with fewer groups leaves the locked group beyond them until the next key
    // press brings it back into range; until then no layout is current.
    const std::vector<std::string> identifiers = selectableSourceIdentifiers();
    if (state->lockedGroup >= identifiers.size()) {
        return std::nullopt;
    }
    return identifiers[state->lockedGroup];
}

void XkbInputSources::select(const std::string& identifier) {
    const std::vector<std::string> identifiers = selectableSourceIdentifiers();
    const auto found = std::ranges::find(identifiers, identifier);
    if (found == identifiers.end()) {
        return;
    }
    const auto group = static_cast<std::uint8_t>(found - identifiers.begin());
    // Checked, so that a refusal comes back here to be dropped instead of piling up among the
    // events this connection never reads.
    std::free(xcb_request_check(connection_.get(), xcb_xkb_latch_lock_state_checked(
                                                       connection_.get(), XCB_XKB_ID_USE_CORE_KBD,
                                                       0, 0, 1, group, 0, 0, 0)));
}

}  // namespace quorelle
