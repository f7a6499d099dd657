#include "quorelle/actions/SnippetPaster.h"

#include "quorelle/actions/MissingAccessibility.h"

namespace quorelle {

void SnippetPaster::pasteTextSnippet(const std::string& text) {
    if (text.empty()) {
        sound_.play();
        return;
    }
    if (!trust_.isTrusted()) {
        reportMissingAccessibility(trust_, sound_);
        return;
    }
    std::vector<PasteboardItem> snapshot = pasteboard_.items();
    pasteboard_.clear();
    pasteboard_.setPlainText(text);
    const std::int64_t expectedChangeCount = pasteboard_.changeCount();
    keyboard_.sendKeyboardShortcut(kVKeyCode, kCommandFlag);
    // The front application reads the pasteboard in response to the paste key; the delay gives
    // it time to do so before the saved contents come back.
    queue_.postAfter(kRestoreDelay, [this, snapshot = std::move(snapshot), expectedChangeCount] {
        restorePasteboard(snapshot, expectedChangeCount);
    });
}

void SnippetPaster::restorePasteboard(const std::vector<PasteboardItem>& items,
                                      std::int64_t expectedChangeCount) {
    // A newer copy by anybody else wins over the saved contents.
    if (pasteboard_.changeCount() != expectedChangeCount) {
        return;
    }
    pasteboard_.clear();
    if (!items.empty()) {
        pasteboard_.writeItems(items);
    }
}

}  // namespace quorelle
