#pragma once

#include <optional>
#include <string_view>

#include "quorelle/actions/SystemShortcut.h"

namespace quorelle {

// Reads a keyboard shortcut in the accelerator notation GNOME stores in its settings, such as
// "<Super>s" or "<Primary><Alt>space": modifiers in angle brackets, then one key name.
//
// Modifier and key names are matched without regard to case. <Shift> (<Shft>) is shift,
// <Control> (<Ctrl>, <Ctl>, <Primary>) control, <Alt> (<Mod1>) option and <Super> command,
// which the virtual keyboard presses as the Super key. <Meta> is option too: the standard
// keyboard maps put Meta on the same modifier as Alt. The keys are the letters, digits, F1 to
// F12, "space", "Return", "Tab", "BackSpace", "Escape" and the arrows.
//
// The result is a macOS key code with Quartz flags that the key table turns back into exactly
// the named keys. Anything else gives nothing: an empty text, "disabled", an unknown modifier
// or key, and combinations the key table presses differently (Super with V is its paste,
// Super with Tab its application switcher).
namespace AcceleratorParser {

std::optional<SystemShortcut> parse(std::string_view accelerator);

}  // namespace AcceleratorParser
}  // namespace quorelle
