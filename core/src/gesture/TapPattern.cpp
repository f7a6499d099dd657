/*
 * Gives tap patterns their display titles and maps raw numbers back to patterns; a number that
 * matches neither pattern yields an empty result.
 */
#include "quorelle/gesture/TapPattern.h"

namespace quorelle {

std::string_view displayTitle(TapPattern pattern) {
    return pattern == TapPattern::doubleTap ? "Double Tap" : "Triple Tap";
}

std::optional<TapPattern> tapPatternFromRawValue(long long raw) {
    if (raw == rawValue(TapPattern::doubleTap)) {
        return TapPattern::doubleTap;
    }
    if (raw == rawValue(TapPattern::tripleTap)) {
        return TapPattern::tripleTap;
    }
    return std::nullopt;
}

}  // namespace quorelle
