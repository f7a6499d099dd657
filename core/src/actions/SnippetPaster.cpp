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
    std::vector<PasteboardItem> contentsToRestore = takeContentsToRestore();
    pasteboard_.clear();
    pasteboard_.setPlainText(text);
    const std::int64_t expectedChangeCount = pasteboard_.changeCount();
    keyboard_.sendKeyboardShortcut(kVKeyCode, kCommandFlag);
    // The front application reads the pasteboard in response to the paste key; the delay gives
    // it time to do so before the saved contents come back.
    auto workItem = queue_.postAfter(kRestoreDelay, [this] { restorePasteboard(); });
    pendingRestore_ =
        PendingRestore{std::move(contentsToRestore), expectedChangeCount, std::move(workItem)};
}

std::vector<PasteboardItem> SnippetPaster::takeContentsToRestore() {
    if (!pendingRestore_) {
        return pasteboard_.items();
    }
    PendingRestore pending = std::move(*pendingRestore_);
    pendingRestore_.reset();
    pending.workItem->cancel();
    // While our last snippet is still there, the pasteboard holds nothing of the user's: what
    // must come back is what was saved before the first paste. Once anybody else has written,
    // the saved contents are stale and what is there now is the user's.
    if (pasteboard_.changeCount() == pending.expectedChangeCount) {
        return std::move(pending.items);
    }
    return pasteboard_.items();
}

void SnippetPaster::restorePasteboard() {
    PendingRestore pending = std::move(*pendingRestore_);
    pendingRestore_.reset();
    // A newer copy by anybody else wins over the saved contents.
    if (pasteboard_.changeCount() != pending.expectedChangeCount) {
        return;
    }
    pasteboard_.clear();
    if (!pending.items.empty()) {
        pasteboard_.writeItems(pending.items);
    }
}

}  // namespace quorelle
