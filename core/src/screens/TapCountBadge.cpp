/*
 * Maps a tap pattern to its badge words, colours and label; anything other than doubleTap gets the
 * triple-tap look.
 */
#include "quorelle/screens/TapCountBadge.h"

namespace quorelle {

TapCountBadge TapCountBadge::make(TapPattern pattern) {
    const std::string label(displayTitle(pattern));
    if (pattern == TapPattern::doubleTap) {
        return {"Double", "Tap", AppTheme::accentSoft, doubleTapText, label};
    }
    return {"Triple", "Tap", AppTheme::orangeSoft, tripleTapText, label};
}

}  // namespace quorelle
