#include "quorelle/actions/SnippetPasteboard.h"

namespace quorelle {

void SnippetPasteboard::writeSnippet(const std::string& text) {
    std::vector<PasteboardItem> items = contentsToKeep();
    pasteboard_.clear();
    pasteboard_.setPlainText(text);
    kept_ = Kept{std::move(items), pasteboard_.changeCount()};
}

std::vector<PasteboardItem> SnippetPasteboard::contentsToKeep() {
    // While our last snippet is still there, the pasteboard holds nothing of the user's: what
    // must come back is what was kept before the first paste. Once anybody else has written,
    // the kept contents are stale and what is there now is the user's.
    if (kept_ && pasteboard_.changeCount() == kept_->expectedChangeCount) {
        return std::move(kept_->items);
    }
    return pasteboard_.items();
}

void SnippetPasteboard::restore() {
    if (!kept_) {
        return;
    }
    Kept kept = std::move(*kept_);
    kept_.reset();
    // A newer copy by anybody else wins over the kept contents.
    if (pasteboard_.changeCount() != kept.expectedChangeCount) {
        return;
    }
    pasteboard_.clear();
    if (!kept.items.empty()) {
        pasteboard_.writeItems(kept.items);
    }
}

}  // namespace quorelle
