#pragma once

#include <optional>

#include "WindowIdentity.h"

namespace quorelle {

// Terminals known by the class names of their windows (WM_CLASS on X11, the app id on
// Wayland), whatever their desktop entries say: xterm and rxvt, whose entries call them
// terminal emulators like any other although they paste with other keys, and terminals often
// run without an entry of their own (kitty, Alacritty, foot, WezTerm, st). None for any other
// window.
std::optional<ApplicationKind> terminalKindOfWindow(const WindowIdentity& window);

}  // namespace quorelle
