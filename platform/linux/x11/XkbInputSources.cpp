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

std::unique_ptr<XkbInputSources> XkbInputSources::connect(
    const std::optional<std::string>& displayName) {
    int screenNumber = 0;
    XcbConnection connection = connectToDisplay(displayName, screenNumber);
    if (!connection || !usesKeyboardExtension(connection.get())) {
        return nullptr;
    }
    auto rulesNames = XkbRulesNamesProperty::find(connection.get(), screenNumber);
    if (!rulesNames) {
        return nullptr;
    }
    return std::unique_ptr<XkbInputSources>(
        new XkbInputSources(std::move(connection), *rulesNames));
}

XkbInputSources::XkbInputSources(XcbConnection connection, XkbRulesNamesProperty rulesNames)
    : connection_(std::move(connection)), rulesNames_(rulesNames) {}

std::vector<std::string> XkbInputSources::selectableSourceIdentifiers() {
    const std::optional<std::string> rulesNames = rulesNames_.read(connection_.get());
    return rulesNames ? layoutIdentifiers(*rulesNames) : std::vector<std::string>();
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
