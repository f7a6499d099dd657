/*
 * Extracts one keyboard shortcut from a loosely typed preference tree. The lookup goes from the
 * identifier to its dictionary, checks "enabled", then follows "value" and "parameters" to a list
 * holding the key code and modifier mask. A missing step, a wrong type or a number out of range
 * gives no shortcut, never a partial one.
 */
#include "quorelle/actions/SystemShortcut.h"

#include <cmath>
#include <limits>
#include <string>

#include "quorelle/ports/KeyEventPoster.h"

namespace quorelle {

namespace {

// Limits a stored mask to the four modifiers handled here; other bits are dropped.
constexpr std::uint64_t kModifierMask = kShiftFlag | kControlFlag | kOptionFlag | kCommandFlag;

// Returns null both for a value that is not a dictionary and for an absent key, so lookups can be
// chained. The pointer refers into the given dictionary and is valid only as long as that is.
const PreferenceValue* entry(const PreferenceValue& dictionary, const std::string& key) {
    const auto* entries = dictionary.get<PreferenceValue::Dictionary>();
    if (entries == nullptr) {
        return nullptr;
    }
    const auto found = entries->find(key);
    return found == entries->end() ? nullptr : &found->second;
}

}  // namespace

// Numbers count as booleans, with anything but zero being true, so an "enabled" stored as 1 works
// like true. Other types give nothing, which differs from false.
std::optional<bool> boolValue(const PreferenceValue& value) {
    if (const auto* boolean = value.get<bool>()) {
        return *boolean;
    }
    if (const auto* integer = value.get<std::int64_t>()) {
        return *integer != 0;
    }
    if (const auto* real = value.get<double>()) {
        return *real != 0.0;
    }
    return std::nullopt;
}

std::optional<std::int64_t> intValue(const PreferenceValue& value) {
    if (const auto* integer = value.get<std::int64_t>()) {
        return *integer;
    }
    if (const auto* real = value.get<double>()) {
        // Converting a value outside the integer range is undefined, so such a value reads as
        // nothing.
        constexpr double kLimit = 9223372036854775808.0;  // 2^63
        // Truncation drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        const double whole = std::trunc(*real);
        // The lower limit is allowed and the upper is not, because -2^63 fits in the integer and
        // 2^63 does not. NaN and infinities fail the finite test.
        if (!std::isfinite(whole) || whole < -kLimit || whole >= kLimit) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(whole);
    }
    return std::nullopt;
}

std::optional<SystemShortcut> systemShortcut(const PreferenceValue& symbolicHotKeys,
                                             std::string_view identifier) {
    const PreferenceValue* hotKey = entry(symbolicHotKeys, std::string(identifier));
    if (hotKey == nullptr || hotKey->get<PreferenceValue::Dictionary>() == nullptr) {
        return std::nullopt;
    }
    const PreferenceValue* enabled = entry(*hotKey, "enabled");
    // An unreadable value yields an empty optional, which is unequal to true, so it counts as
    // disabled.
    if (enabled == nullptr || boolValue(*enabled) != true) {
        return std::nullopt;
    }
    const PreferenceValue* value = entry(*hotKey, "value");
    const PreferenceValue* parameters = value != nullptr ? entry(*value, "parameters") : nullptr;
    const auto* list = parameters != nullptr ? parameters->get<PreferenceValue::List>() : nullptr;
    // Indexes 1 and 2 are read below, so three elements are needed; the first is ignored.
    if (list == nullptr || list->size() < 3) {
        return std::nullopt;
    }
    const auto keyCode = intValue((*list)[1]);
    const auto mask = intValue((*list)[2]);
    // The range is checked before narrowing, since a key code of 65536 would otherwise wrap to 0.
    if (!keyCode || !mask || *keyCode < 0 || *keyCode > std::numeric_limits<std::uint16_t>::max() ||
        *mask < 0) {
        return std::nullopt;
    }
    return SystemShortcut{static_cast<std::uint16_t>(*keyCode),
                          static_cast<std::uint64_t>(*mask) & kModifierMask};
}

}  // namespace quorelle
