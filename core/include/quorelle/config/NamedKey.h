#pragma once

#include <span>
#include <string_view>

namespace quorelle {

// A key that a key combination can press besides its modifiers. Keys are named by where they
// sit on the keyboard, as the kernel's evdev codes do: KEY_Z is the key at the place of Z on a
// US layout, which types "y" on a German one. So a combination presses the same physical keys
// whatever layout the desktop uses, and the desktop's layout gives them their meaning.
struct NamedKey {
    // The kernel's code, KEY_Z's value.
    unsigned int evdevCode;
    // The kernel's name, "KEY_Z": what the configuration document stores.
    std::string_view evdevName;
    // Its legend on a US keyboard, "Z".
    std::string_view displayTitle;
};

// Every key a combination can press, in the order of their codes.
std::span<const NamedKey> namedKeys();
// None for a key outside the list: the modifiers, lock keys and media keys among others.
const NamedKey* namedKeyWithCode(unsigned int evdevCode);
// Matches the names exactly.
const NamedKey* namedKeyWithName(std::string_view evdevName);

}  // namespace quorelle
