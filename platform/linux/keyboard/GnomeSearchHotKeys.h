#pragma once

#include "quorelle/ports/SymbolicHotKeys.h"

namespace quorelle {

// GNOME Shell's shortcut for its overview, where the desktop's search lives, presented as the
// system's search hot key "64": the "toggle-overview" accelerators of the settings schema
// "org.gnome.shell.keybindings".
//
// The first accelerator the parser understands becomes an enabled entry. When the key holds
// none (the user disabled the shortcut, or only set ones the virtual keyboard cannot press),
// the entry is there but disabled, which reads as no shortcut. Without GNOME Shell's schema
// (another desktop), and in a KDE Plasma session ($XDG_CURRENT_DESKTOP names KDE) even where
// the schema is installed, the value is absent. Either way the search falls back to its
// application.
class GnomeSearchHotKeys final : public SymbolicHotKeys {
  public:
    PreferenceValue read() override;
};

}  // namespace quorelle
