#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/actions/KeyboardActions.h"
#include "quorelle/ports/AccessibilityTrust.h"
#include "quorelle/ports/AlertSound.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/Pasteboard.h"

namespace quorelle {

// Types a stored text by pasting it: the pasteboard's contents are saved, the text is pasted
// with Command-V, and the saved contents come back 800 ms later unless somebody has written
// to the pasteboard meanwhile. Pastes in quick succession share one restore, 800 ms after the
// last of them, that brings back what was there before the first. Main thread only.
class SnippetPaster {
  public:
    static constexpr MainQueue::Duration kRestoreDelay{0.8};

    SnippetPaster(Pasteboard& pasteboard, KeyboardActions& keyboard, AccessibilityTrust& trust,
                  AlertSound& sound, MainQueue& queue)
        : pasteboard_(pasteboard),
          keyboard_(keyboard),
          trust_(trust),
          sound_(sound),
          queue_(queue) {}

    void pasteTextSnippet(const std::string& text);

  private:
    struct PendingRestore {
        std::vector<PasteboardItem> items;
        std::int64_t expectedChangeCount;
        std::shared_ptr<WorkItem> workItem;
    };

    std::vector<PasteboardItem> takeContentsToRestore();
    void restorePasteboard();

    Pasteboard& pasteboard_;
    KeyboardActions& keyboard_;
    AccessibilityTrust& trust_;
    AlertSound& sound_;
    MainQueue& queue_;
    std::optional<PendingRestore> pendingRestore_;
};

}  // namespace quorelle
