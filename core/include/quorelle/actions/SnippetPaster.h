#pragma once

#include <memory>
#include <string>

#include "quorelle/actions/KeyboardActions.h"
#include "quorelle/actions/SnippetPasteboard.h"
#include "quorelle/ports/AccessibilityTrust.h"
#include "quorelle/ports/AlertSound.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/Pasteboard.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Types a stored text by pasting it: the pasteboard's contents are saved, the text is pasted
// with the keys the front application pastes with (see pasteKeys), and the saved contents come
// back 800 ms later unless somebody has written to the pasteboard meanwhile. Where those keys
// read the primary selection, it carries the text as well and is brought back the same way.
// Pastes in quick succession share one restore, 800 ms after the last of them, that brings
// back what was there before the first. Main thread only.
class SnippetPaster {
  public:
    static constexpr MainQueue::Duration kRestoreDelay{0.8};

    struct Ports {
        Pasteboard& pasteboard;
        Pasteboard& primarySelection;
        Workspace& workspace;
        AccessibilityTrust& trust;
        AlertSound& sound;
    };

    SnippetPaster(Ports ports, KeyboardActions& keyboard, MainQueue& queue)
        : ports_(ports),
          keyboard_(keyboard),
          queue_(queue),
          pasteboard_(ports.pasteboard),
          primarySelection_(ports.primarySelection) {}

    void pasteTextSnippet(const std::string& text);

  private:
    void restorePasteboards();

    Ports ports_;
    KeyboardActions& keyboard_;
    MainQueue& queue_;
    SnippetPasteboard pasteboard_;
    SnippetPasteboard primarySelection_;
    std::shared_ptr<WorkItem> pendingRestore_;
};

}  // namespace quorelle
