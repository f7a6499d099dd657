/*
 * Defines the two tap patterns, whose enumerator values 2 and 3 double as their raw integers in
 * both directions.
 */
#pragma once

#include <optional>
#include <string_view>

namespace quorelle {

enum class TapPattern { doubleTap = 2, tripleTap = 3 };

inline int rawValue(TapPattern pattern) {
    return static_cast<int>(pattern);
}
std::string_view displayTitle(TapPattern pattern);
// Accepts exactly 2 and 3.
std::optional<TapPattern> tapPatternFromRawValue(long long raw);

}  // namespace quorelle
