#include "XkbKeymap.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
// The XKB protocol header names a structure member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace quorelle {
namespace {

constexpr std::uint16_t kAllMapParts =
    XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
    XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
    XCB_XKB_MAP_PART_KEY_BEHAVIORS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
    XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
constexpr std::uint32_t kAllNames = 0x3fff;
constexpr std::uint8_t kAllGroups = 0x0f;
constexpr int kGroupCount = 4;
// ONE_LEVEL, TWO_LEVEL, ALPHABETIC and KEYPAD: every keymap has them first, and the server
// keeps their names to itself.
constexpr std::uint8_t kRequiredTypeCount = 4;

// A reply as it came, header fields and all, but for what names the request (its sequence
// number and the device).
template <typename Reply>
bool sameContent(const Reply& first, const Reply& second) {
    constexpr std::size_t kHeader = 8;
    const std::size_t size = 32 + 4 * static_cast<std::size_t>(first.length);
    return first.length == second.length &&
           std::memcmp(reinterpret_cast<const char*>(&first) + kHeader,
                       reinterpret_cast<const char*>(&second) + kHeader, size - kHeader) == 0;
}

xcb_xkb_get_map_map_t unpackMap(const xcb_xkb_get_map_reply_t& map) {
    xcb_xkb_get_map_map_t parts{};
    xcb_xkb_get_map_map_unpack(xcb_xkb_get_map_map(&map), map.nTypes, map.nKeySyms, map.nKeyActions,
                               map.totalActions, map.totalKeyBehaviors, map.virtualMods,
                               map.totalKeyExplicit, map.totalModMapKeys, map.totalVModMapKeys,
                               map.present, &parts);
    return parts;
}

// A request's values, written out as the server reads them. (xcb's own writers of these two
// requests get the length of their lists of variable size wrong.)
class RequestValues {
  public:
    template <typename Value>
    void append(const Value& value) {
        appendBytes(&value, sizeof value);
    }
    void appendBytes(const void* first, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(first);
        bytes_.insert(bytes_.end(), bytes, bytes + size);
    }
    void padToFour() { bytes_.resize((bytes_.size() + 3) / 4 * 4); }

    // Sends the request `head` (a request structure whose opcodes and length xcb fills in)
    // with these values.
    template <typename Head>
    xcb_void_cookie_t send(xcb_connection_t* connection, std::uint8_t opcode, Head head) {
        padToFour();
        // xcb_send_request needs two vectors of its own before the request's.
        std::array<iovec, 4> parts{};
        parts[2] = {&head, sizeof head};
        parts[3] = {bytes_.data(), bytes_.size()};
        const xcb_protocol_request_t request{2, &xcb_xkb_id, opcode, 1};
        return {xcb_send_request(connection, XCB_REQUEST_CHECKED, parts.data() + 2, &request)};
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A read key type says which of its levels are in use ("active") and keeps a modifier mask
// per level; a key type to set has neither. The rest of the map is laid out in the request as
// in the reply.
xcb_void_cookie_t setMap(xcb_connection_t* connection, std::uint16_t device,
                         const xcb_xkb_get_map_reply_t& map) {
    const xcb_xkb_get_map_map_t parts = unpackMap(map);
    RequestValues values;
    for (xcb_xkb_key_type_iterator_t type = xcb_xkb_get_map_map_types_rtrn_iterator(&map, &parts);
         type.rem > 0; xcb_xkb_key_type_next(&type)) {
        const xcb_xkb_key_type_t& read = *type.data;
        values.append(xcb_xkb_set_key_type_t{read.mods_mask, read.mods_mods, read.mods_vmods,
                                             read.numLevels, read.nMapEntries, read.hasPreserve,
                                             0});
        const xcb_xkb_kt_map_entry_t* entries = xcb_xkb_key_type_map(&read);
        for (int entry = 0; entry < read.nMapEntries; ++entry) {
            values.append(xcb_xkb_kt_set_map_entry_t{entries[entry].level, entries[entry].mods_mods,
                                                     entries[entry].mods_vmods});
        }
        if (read.hasPreserve) {
            values.appendBytes(xcb_xkb_key_type_preserve(&read),
                               sizeof(xcb_xkb_mod_def_t) * read.nMapEntries);
        }
    }
    const auto* rest = reinterpret_cast<const std::uint8_t*>(parts.syms_rtrn);
    const auto* end = reinterpret_cast<const std::uint8_t*>(&map) + 32 + 4 * map.length;
    values.appendBytes(rest, static_cast<std::size_t>(end - rest));
    xcb_xkb_set_map_request_t head{};
    head.deviceSpec = device;
    head.present = map.present;
    // Resized to the source's number of types; the actions are the source's, not recomputed.
    head.flags = XCB_XKB_SET_MAP_FLAGS_RESIZE_TYPES;
    head.minKeyCode = map.minKeyCode;
    head.maxKeyCode = map.maxKeyCode;
    head.firstType = map.firstType;
    head.nTypes = map.nTypes;
    head.firstKeySym = map.firstKeySym;
    head.nKeySyms = map.nKeySyms;
    head.totalSyms = map.totalSyms;
    head.firstKeyAction = map.firstKeyAction;
    head.nKeyActions = map.nKeyActions;
    head.totalActions = map.totalActions;
    head.firstKeyBehavior = map.firstKeyBehavior;
    head.nKeyBehaviors = map.nKeyBehaviors;
    head.totalKeyBehaviors = map.totalKeyBehaviors;
    head.firstKeyExplicit = map.firstKeyExplicit;
    head.nKeyExplicit = map.nKeyExplicit;
    head.totalKeyExplicit = map.totalKeyExplicit;
    head.firstModMapKey = map.firstModMapKey;
    head.nModMapKeys = map.nModMapKeys;
    head.totalModMapKeys = map.totalModMapKeys;
    head.firstVModMapKey = map.firstVModMapKey;
    head.nVModMapKeys = map.nVModMapKeys;
    head.totalVModMapKeys = map.totalVModMapKeys;
    head.virtualMods = map.virtualMods;
    return values.send(connection, XCB_XKB_SET_MAP, head);
}

xcb_void_cookie_t setCompatibility(xcb_connection_t* connection, std::uint16_t device,
                                   const xcb_xkb_get_compat_map_reply_t& compatibility) {
    return xcb_xkb_set_compat_map_checked(connection, device, 0, 1, compatibility.groupsRtrn, 0,
                                          compatibility.nSIRtrn,
                                          xcb_xkb_get_compat_map_si_rtrn(&compatibility),
                                          xcb_xkb_get_compat_map_group_rtrn(&compatibility));
}

// An indicator map is read with its modifier mask, the virtual modifiers' real ones included,
// but the server takes the mask it is given as the real modifiers alone.
xcb_void_cookie_t setIndicators(xcb_connection_t* connection, std::uint16_t device,
                                const xcb_xkb_get_indicator_map_reply_t& indicators) {
    const xcb_xkb_indicator_map_t* read = xcb_xkb_get_indicator_map_maps(&indicators);
    std::vector<xcb_xkb_indicator_map_t> maps(
        read, read + xcb_xkb_get_indicator_map_maps_length(&indicators));
    for (xcb_xkb_indicator_map_t& map : maps) {
        map.mods = map.realMods;
    }
    return xcb_xkb_set_indicator_map_checked(connection, device, indicators.which, maps.data());
}

template <typename Item>
void appendList(RequestValues& values, const Item* items, std::size_t count) {
    values.appendBytes(items, sizeof(Item) * count);
}

// Every name the source has, but those of the four key types every keymap has, which the
// server keeps to itself; and for each of the four layouts its name or none, so that no name
// of a layout the source lacks stays behind.
xcb_void_cookie_t setNames(xcb_connection_t* connection, std::uint16_t device,
                           const xcb_xkb_get_names_reply_t& names) {
    xcb_xkb_get_names_value_list_t list{};
    xcb_xkb_get_names_value_list_unpack(
        xcb_xkb_get_names_value_list(&names), names.nTypes, names.indicators, names.virtualMods,
        names.groupNames, names.nKeys, names.nKeyAliases, names.nRadioGroups, names.which, &list);
    std::uint32_t which = names.which | XCB_XKB_NAME_DETAIL_GROUP_NAMES;
    const auto leaveOutWhen = [&which](bool empty, std::uint32_t part) {
        if (empty) {
            which &= ~part;
        }
    };
    leaveOutWhen(names.nTypes <= kRequiredTypeCount, XCB_XKB_NAME_DETAIL_KEY_TYPE_NAMES);
    leaveOutWhen(names.nTypes == 0, XCB_XKB_NAME_DETAIL_KT_LEVEL_NAMES);
    leaveOutWhen(names.indicators == 0, XCB_XKB_NAME_DETAIL_INDICATOR_NAMES);
    leaveOutWhen(names.virtualMods == 0, XCB_XKB_NAME_DETAIL_VIRTUAL_MOD_NAMES);
    leaveOutWhen(names.nKeys == 0, XCB_XKB_NAME_DETAIL_KEY_NAMES);
    leaveOutWhen(names.nRadioGroups == 0, XCB_XKB_NAME_DETAIL_RG_NAMES);
    const auto has = [&which](std::uint32_t part) { return (which & part) != 0; };

    RequestValues values;
    const std::pair<std::uint32_t, xcb_atom_t> components[] = {
        {XCB_XKB_NAME_DETAIL_KEYCODES, list.keycodesName},
        {XCB_XKB_NAME_DETAIL_GEOMETRY, list.geometryName},
        {XCB_XKB_NAME_DETAIL_SYMBOLS, list.symbolsName},
        {XCB_XKB_NAME_DETAIL_PHYS_SYMBOLS, list.physSymbolsName},
        {XCB_XKB_NAME_DETAIL_TYPES, list.typesName},
        {XCB_XKB_NAME_DETAIL_COMPAT, list.compatName}};
    for (const auto& [part, name] : components) {
        if (has(part)) {
            values.append(name);
        }
    }
    if (has(XCB_XKB_NAME_DETAIL_KEY_TYPE_NAMES)) {
        appendList(values, list.typeNames + kRequiredTypeCount, names.nTypes - kRequiredTypeCount);
    }
    if (has(XCB_XKB_NAME_DETAIL_KT_LEVEL_NAMES)) {
        appendList(values, list.nLevelsPerType, names.nTypes);
        values.padToFour();
        appendList(values, list.ktLevelNames, names.nKTLevels);
    }
    if (has(XCB_XKB_NAME_DETAIL_INDICATOR_NAMES)) {
        appendList(values, list.indicatorNames, std::popcount(names.indicators));
    }
    if (has(XCB_XKB_NAME_DETAIL_VIRTUAL_MOD_NAMES)) {
        appendList(values, list.virtualModNames, std::popcount(names.virtualMods));
    }
    for (int group = 0, given = 0; group < kGroupCount; ++group) {
        const bool named = (names.groupNames & (1 << group)) != 0;
        values.append(named ? list.groups[given++] : xcb_atom_t{XCB_ATOM_NONE});
    }
    if (has(XCB_XKB_NAME_DETAIL_KEY_NAMES)) {
        appendList(values, list.keyNames, names.nKeys);
    }
    if (has(XCB_XKB_NAME_DETAIL_KEY_ALIASES)) {
        appendList(values, list.keyAliases, names.nKeyAliases);
    }
    if (has(XCB_XKB_NAME_DETAIL_RG_NAMES)) {
        appendList(values, list.radioGroupNames, names.nRadioGroups);
    }
    xcb_xkb_set_names_request_t head{};
    head.deviceSpec = device;
    head.virtualMods = names.virtualMods;
    head.which = which;
    head.firstType = kRequiredTypeCount;
    head.nTypes = has(XCB_XKB_NAME_DETAIL_KEY_TYPE_NAMES)
                      ? static_cast<std::uint8_t>(names.nTypes - kRequiredTypeCount)
                      : 0;
    head.firstKTLevelt = 0;
    head.nKTLevels = names.nTypes;
    head.indicators = names.indicators;
    head.groupNames = kAllGroups;
    head.nRadioGroups = names.nRadioGroups;
    head.firstKey = names.firstKey;
    head.nKeys = names.nKeys;
    head.nKeyAliases = names.nKeyAliases;
    head.totalKTLevelNames = names.nKTLevels;
    return values.send(connection, XCB_XKB_SET_NAMES, head);
}

std::optional<std::string> refusal(xcb_connection_t* connection, xcb_void_cookie_t request,
                                   const char* part) {
    const auto error = ownReply(xcb_request_check(connection, request));
    if (!error) {
        return std::nullopt;
    }
    return std::string("the X server refused its ") + part + " (error " +
           std::to_string(error->error_code) + ")";
}

}  // namespace

XkbKeymap::XkbKeymap(XcbReply<xcb_xkb_get_map_reply_t> map,
                     XcbReply<xcb_xkb_get_compat_map_reply_t> compatibility,
                     XcbReply<xcb_xkb_get_indicator_map_reply_t> indicators,
                     XcbReply<xcb_xkb_get_names_reply_t> names)
    : map_(std::move(map)),
      compatibility_(std::move(compatibility)),
      indicators_(std::move(indicators)),
      names_(std::move(names)) {}

std::optional<XkbKeymap> XkbKeymap::read(xcb_connection_t* connection, std::uint16_t deviceSpec) {
    // Asked for all at once: one round trip.
    const auto map = xcb_xkb_get_map(connection, deviceSpec, kAllMapParts, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0);
    const auto compatibility = xcb_xkb_get_compat_map(connection, deviceSpec, kAllGroups, 1, 0, 0);
    const auto indicators = xcb_xkb_get_indicator_map(connection, deviceSpec, 0xffffffff);
    const auto names = xcb_xkb_get_names(connection, deviceSpec, kAllNames);
    XkbKeymap keymap(ownReply(xcb_xkb_get_map_reply(connection, map, nullptr)),
                     ownReply(xcb_xkb_get_compat_map_reply(connection, compatibility, nullptr)),
                     ownReply(xcb_xkb_get_indicator_map_reply(connection, indicators, nullptr)),
                     ownReply(xcb_xkb_get_names_reply(connection, names, nullptr)));
    if (!keymap.map_ || !keymap.compatibility_ || !keymap.indicators_ || !keymap.names_) {
        return std::nullopt;
    }
    return keymap;
}

// The map first: the names of the levels must match the key types it brings.
std::optional<std::string> XkbKeymap::writeTo(xcb_connection_t* connection,
                                              std::uint16_t deviceSpec) const {
    const xcb_void_cookie_t map = setMap(connection, deviceSpec, *map_);
    const xcb_void_cookie_t compatibility =
        setCompatibility(connection, deviceSpec, *compatibility_);
    const xcb_void_cookie_t indicators = setIndicators(connection, deviceSpec, *indicators_);
    const xcb_void_cookie_t names = setNames(connection, deviceSpec, *names_);
    std::optional<std::string> failure = refusal(connection, map, "keys");
    for (auto next :
         {refusal(connection, compatibility, "compatibility map"),
          refusal(connection, indicators, "indicator maps"), refusal(connection, names, "names")}) {
        if (!failure) {
            failure = std::move(next);
        }
    }
    return failure;
}

bool XkbKeymap::sameKeysAndNames(const XkbKeymap& other) const {
    return sameContent(*map_, *other.map_) && sameContent(*names_, *other.names_);
}

}  // namespace quorelle
