#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "XcbReply.h"

struct xcb_connection_t;
struct xcb_xkb_get_map_reply_t;
struct xcb_xkb_get_compat_map_reply_t;
struct xcb_xkb_get_indicator_map_reply_t;
struct xcb_xkb_get_names_reply_t;

namespace quorelle {

// One keyboard's keymap as the X server holds it, read whole and set whole, as `xkbcomp
// $DISPLAY - | xkbcomp -i DEVICE - $DISPLAY` copies it: the keys' types, symbols, actions and
// modifiers, the compatibility map, the indicator maps and the names (of the layouts among
// them). The server's controls (repeat rate, AccessX) and the geometry stay the device's own.
class XkbKeymap {
  public:
    // Null when the device has no keymap or the connection does not use the keyboard
    // extension. `deviceSpec` is an XInput device id or XCB_XKB_ID_USE_CORE_KBD.
    static std::optional<XkbKeymap> read(xcb_connection_t* connection, std::uint16_t deviceSpec);

    // Gives the device this keymap; on failure says which part the server refused.
    std::optional<std::string> writeTo(xcb_connection_t* connection,
                                       std::uint16_t deviceSpec) const;

    // The same keys and names (what a layout is made of); the compatibility and indicator maps
    // follow from the keymap the keys came from.
    bool sameKeysAndNames(const XkbKeymap& other) const;

  private:
    XkbKeymap(XcbReply<xcb_xkb_get_map_reply_t> map,
              XcbReply<xcb_xkb_get_compat_map_reply_t> compatibility,
              XcbReply<xcb_xkb_get_indicator_map_reply_t> indicators,
              XcbReply<xcb_xkb_get_names_reply_t> names);

    XcbReply<xcb_xkb_get_map_reply_t> map_;
    XcbReply<xcb_xkb_get_compat_map_reply_t> compatibility_;
    XcbReply<xcb_xkb_get_indicator_map_reply_t> indicators_;
    XcbReply<xcb_xkb_get_names_reply_t> names_;
};

}  // namespace quorelle
