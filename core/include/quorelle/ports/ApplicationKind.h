#pragma once

namespace quorelle {

// What kind of program an application is, as far as the keys that reach it go. Terminals
// hand Ctrl+V to the program running inside them, so they paste with keys of their own.
enum class ApplicationKind {
    ordinary,
    // Pastes the clipboard with Ctrl+Shift+V (GNOME Terminal, Konsole, kitty, foot, ...).
    terminal,
    // Pastes the primary selection with Shift+Insert and has no clipboard key (xterm, rxvt).
    xtermStyleTerminal,
};

}  // namespace quorelle
