#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "quorelle/ports/PreferenceValue.h"

namespace quorelle {

// A key combination of the system's keyboard-shortcut preferences.
struct SystemShortcut {
    std::uint16_t keyCode;
    // Only the shift, control, option and command masks.
    std::uint64_t flags;

    bool operator==(const SystemShortcut&) const = default;
};

// The system's own shortcut for showing its search.
inline constexpr std::string_view kShowSearchHotKeyIdentifier = "64";

// Readers for loosely typed preference values: a number reads as a Boolean (non-zero is true)
// and as an integer; anything else reads as nothing.
std::optional<bool> boolValue(const PreferenceValue& value);
std::optional<std::int64_t> intValue(const PreferenceValue& value);

// Looks up one enabled entry of the symbolic hot keys; nothing when it is missing, disabled,
// malformed, or does not fit a key code and a non-negative modifier mask.
std::optional<SystemShortcut> systemShortcut(const PreferenceValue& symbolicHotKeys,
                                             std::string_view identifier);

}  // namespace quorelle
