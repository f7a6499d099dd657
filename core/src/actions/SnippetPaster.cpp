#include "quorelle/actions/SnippetPaster.h"

#include "quorelle/actions/MissingAccessibility.h"
#include "quorelle/actions/PasteKeys.h"

namespace quorelle {

void SnippetPaster::pasteTextSnippet(const std::string& text) {
    if (text.empty()) {
        ports_.sound.play();
        return;
    }
    if (!ports_.trust.prepareInputSynthesis()) {
        reportMissingAccessibility(ports_.trust, ports_.sound);
        return;
    }
    const PasteKeys keys = pasteKeys(ports_.workspace.frontmostApplicationKind());
    if (pendingRestore_) {
        pendingRestore_->cancel();
    }
    pasteboard_.writeSnippet(text);
    if (keys.readsPrimarySelection) {
        primarySelection_.writeSnippet(text);
    }
    keyboard_.sendKeyboardShortcut(keys.keyCode, keys.flags);
    // The front application reads the pasteboard in response to the paste key; the delay gives
    // it time to do so before the saved contents come back.
    pendingRestore_ = queue_.postAfter(kRestoreDelay, [this] { restorePasteboards(); });
}

void SnippetPaster::restorePasteboards() {
    pendingRestore_.reset();
    pasteboard_.restore();
    primarySelection_.restore();
}

}  // namespace quorelle
