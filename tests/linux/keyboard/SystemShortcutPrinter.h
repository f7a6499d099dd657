#pragma once

#include <ostream>

#include "quorelle/actions/SystemShortcut.h"

namespace quorelle {

// Readable failure messages for shortcuts in expectations.
inline void PrintTo(const SystemShortcut& shortcut, std::ostream* out) {
    *out << "key code " << shortcut.keyCode << " flags 0x" << std::hex << shortcut.flags
         << std::dec;
}

}  // namespace quorelle
