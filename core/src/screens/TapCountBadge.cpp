/*
 * Picks the words, colours and label for a tap pattern; any pattern but doubleTap gets the triple
 * look.
 */
#include "quorelle/screens/TapCountBadge.h"

namespace quorelle {

TapCountBadge TapCountBadge::make(TapPattern pattern) {
    const std::string label(displayTitle(pattern));
    if (pattern == TapPattern::doubleTap) {
        return {"Double", "Tap", AppTheme::accentSoft, {20, 93, 88}, label};
    }
    return {"Triple", "Tap", AppTheme::orangeSoft, {153, 80, 42}, label};
}

}  // namespace quorelle
