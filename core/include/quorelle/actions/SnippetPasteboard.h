#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/Pasteboard.h"

namespace quorelle {

// One pasteboard's part in pasting snippets: it takes the snippet, keeps what it held before,
// and brings that back later unless somebody else has written to it meanwhile. Pastes in
// quick succession keep what was there before the first of them. Main thread only.
class SnippetPasteboard {
  public:
    explicit SnippetPasteboard(Pasteboard& pasteboard) : pasteboard_(pasteboard) {}

    void writeSnippet(const std::string& text);
    // Puts the kept contents back if the last snippet is still there, and forgets them.
    void restore();

  private:
    struct Kept {
        std::vector<PasteboardItem> items;
        // The count right after the snippet was written: finding it again proves that the
        // pasteboard still holds the snippet.
        std::int64_t expectedChangeCount;
    };

    std::vector<PasteboardItem> contentsToKeep();

    Pasteboard& pasteboard_;
    std::optional<Kept> kept_;
};

}  // namespace quorelle
