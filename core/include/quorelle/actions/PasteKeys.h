#pragma once

#include <cstdint>

#include "quorelle/ports/ApplicationKind.h"

namespace quorelle {

// The key combination that pastes into an application of a kind, and the selections it reads.
struct PasteKeys {
    std::uint16_t keyCode;
    std::uint64_t flags;
    // Besides the clipboard, the primary selection, which Shift+Insert pastes from.
    bool readsPrimarySelection;

    bool operator==(const PasteKeys&) const = default;
};

// Ordinary applications paste with the platform's paste shortcut (Command-V, which is Ctrl+V
// on a Linux desktop). Terminals pass Ctrl+V to the program inside them and paste the
// clipboard with Ctrl+Shift+V; terminals in xterm's tradition paste the primary selection with
// Shift+Insert instead, and some of them are set up to read the clipboard there, so both carry
// the text.
PasteKeys pasteKeys(ApplicationKind kind);

}  // namespace quorelle
