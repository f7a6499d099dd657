/*
 * Turns a HelperStatus into one line of JSON and back. Three tables pair the enum values with the
 * words that stand for them; encoding reads a table from value to word and decoding from word to
 * value, so the two directions agree by sharing it. Decoding is lenient: text that is not a JSON
 * object is refused, while a member that is missing or of the wrong type falls back to a default.
 */
#include "quorelle/helper/HelperStatus.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace quorelle {

namespace {

using nlohmann::json;

// The order matters: nameOf and valueOf fall back to the first entry, here as in the two tables
// below.
constexpr std::array<std::pair<TouchpadAccess, const char*>, 3> kTouchpadNames{{
    {TouchpadAccess::readable, "readable"},
    {TouchpadAccess::notFound, "notFound"},
    {TouchpadAccess::notReadable, "notReadable"},
}};

constexpr std::array<std::pair<VirtualKeyboardAccess, const char*>, 3> kKeyboardNames{{
    {VirtualKeyboardAccess::ready, "ready"},
    {VirtualKeyboardAccess::missing, "missing"},
    {VirtualKeyboardAccess::notWritable, "notWritable"},
}};

constexpr std::array<std::pair<CornerTapFilterState, const char*>, 3> kCornerTapFilterNames{{
    {CornerTapFilterState::off, "off"},
    {CornerTapFilterState::on, "on"},
    {CornerTapFilterState::unavailable, "unavailable"},
}};

template <typename Value, std::size_t Count>
const char* nameOf(const std::array<std::pair<Value, const char*>, Count>& names, Value value) {
    for (const auto& [candidate, name] : names) {
        if (candidate == value) {
            return name;
        }
    }
    return names.front().second;
}

// A missing member, one that is not a string and an unknown word all give the first entry's value:
// a "touchpad" of "gone" decodes to readable, a "cornerTapFilter" of 1 to off.
template <typename Value, std::size_t Count>
Value valueOf(const std::array<std::pair<Value, const char*>, Count>& names, const json& document,
              const char* key) {
    const auto member = document.find(key);
    if (member != document.end() && member->is_string()) {
        for (const auto& [value, name] : names) {
            if (member->get_ref<const std::string&>() == name) {
                return value;
            }
        }
    }
    return names.front().first;
}

}  // namespace

const char* rawValue(TouchpadAccess access) {
    return nameOf(kTouchpadNames, access);
}

const char* rawValue(VirtualKeyboardAccess access) {
    return nameOf(kKeyboardNames, access);
}

const char* rawValue(CornerTapFilterState state) {
    return nameOf(kCornerTapFilterNames, state);
}

std::string encodeHelperStatus(const HelperStatus& status) {
    const json document{
        {"pid", status.pid},
        {"monitorStatus", status.monitorStatus},
        {"touchpad", rawValue(status.touchpad)},
        {"virtualKeyboard", rawValue(status.virtualKeyboard)},
        {"cornerTapFilter", rawValue(status.cornerTapFilter)},
    };
    return document.dump() + "\n";
}

std::optional<HelperStatus> decodeHelperStatus(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is no object, so
    // the next test refuses it too.
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    HelperStatus status;
    // A pid written as a string or as 12.0 is passed over, and the field keeps its initial value.
    if (const auto pid = document.find("pid"); pid != document.end() && pid->is_number_integer()) {
        status.pid = pid->get<long long>();
    }
    if (const auto message = document.find("monitorStatus");
        message != document.end() && message->is_string()) {
        status.monitorStatus = message->get<std::string>();
    }
    status.touchpad = valueOf(kTouchpadNames, document, "touchpad");
    status.virtualKeyboard = valueOf(kKeyboardNames, document, "virtualKeyboard");
    status.cornerTapFilter = valueOf(kCornerTapFilterNames, document, "cornerTapFilter");
    return status;
}

}  // namespace quorelle
