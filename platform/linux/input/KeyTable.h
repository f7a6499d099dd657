#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quorelle/ports/KeyEventPoster.h"

namespace quorelle {

// Translates the core's key events, which speak in macOS virtual key codes and Quartz flag
// masks, into the evdev key transitions that do the same on a Linux desktop.
//
// Each core event becomes a short list to be written in order. A key-down presses the
// modifiers of its flags first (shift, control, alt, meta) and then the key; a key-up releases
// the key first and then the modifiers in reverse order, so a shortcut's modifiers surround
// its key. Two conventions of the desktop replace the macOS ones:
// - Paste: V with the command flag is Ctrl+V. (Terminals' Ctrl+Shift+V is V with the control
//   and shift flags, and xterm's Shift+Insert the Help key, which is where PC keyboards have
//   Insert, with the shift flag.)
// - App switcher: the held Command key is Alt, and Tab with the command flag is a bare Tab,
//   because the Alt held by the Command key already makes it Alt+Tab; releasing the Tab must
//   not release that Alt, which stays down until the Command key itself comes up.
// Otherwise the command flag is the meta (Super) key. An unknown key code, a media key type
// without an evdev key or a media state other than down and up translates to nothing.
namespace KeyTable {

std::vector<EvdevKeyEvent> translate(const KeyEvent& event);
std::vector<EvdevKeyEvent> translate(const MediaKeyEvent& event);

// Every evdev key code that a translation can produce, and every key a key combination can
// press (NamedKey and the modifiers); the virtual keyboard announces them.
std::vector<unsigned int> producibleKeys();

// The macOS virtual key code whose key translates to the evdev key; nothing for keys the table
// does not know. Left Alt gives the Command key, which stands for it.
std::optional<std::uint16_t> macKeyCode(unsigned int evdevCode);

}  // namespace KeyTable
}  // namespace quorelle
