#include <iostream>

#include "GnomeSearchHotKeys.h"
#include "quorelle/actions/SystemShortcut.h"

// Prints what the search hot key reads as in this process's GSettings environment: "absent",
// "not found", or the key code and flags.
int main() {
    const quorelle::PreferenceValue hotKeys = quorelle::GnomeSearchHotKeys().read();
    if (hotKeys.isAbsent()) {
        std::cout << "absent\n";
        return 0;
    }
    const auto shortcut = quorelle::systemShortcut(hotKeys, quorelle::kShowSearchHotKeyIdentifier);
    if (!shortcut) {
        std::cout << "not found\n";
        return 0;
    }
    std::cout << shortcut->keyCode << ' ' << shortcut->flags << '\n';
    return 0;
}
