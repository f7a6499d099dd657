// Feeds the GNOME search shortcut as read from the desktop's settings, which any program of
// the session may have written.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "AcceleratorParser.h"
#include "FuzzCheck.h"
#include "quorelle/ports/KeyEventPoster.h"

namespace {

using namespace quorelle;
using fuzz::require;

struct ModifierName {
    std::uint64_t flag;
    std::string_view name;
};
// modifiersText() writes the names in this order.
constexpr std::array kModifierNames{
    ModifierName{kShiftFlag, "<Shift>"},
    ModifierName{kControlFlag, "<Control>"},
    ModifierName{kOptionFlag, "<Alt>"},
    ModifierName{kCommandFlag, "<Super>"},
};
// Must cover the same flags as the table above, or the flag check and the printing would disagree.
constexpr std::uint64_t kAllModifiers = kShiftFlag | kControlFlag | kOptionFlag | kCommandFlag;

// Every key name the desktop writes that the parser knows.
constexpr std::array<std::string_view, 17> kNamedKeys{
    "F1",  "F2",  "F3",  "F4",    "F5",     "F6",        "F7",     "F8", "F9",
    "F10", "F11", "F12", "space", "Return", "BackSpace", "Escape", "Tab"};
constexpr std::array<std::string_view, 4> kArrowKeys{"Left", "Right", "Up", "Down"};

std::string modifiersText(std::uint64_t flags) {
    std::string text;
    for (const ModifierName& modifier : kModifierNames) {
        // Bits without a name in the table are left out silently.
        if ((flags & modifier.flag) != 0) {
            text += modifier.name;
        }
    }
    return text;
}

bool parsesTo(const std::string& accelerator, const SystemShortcut& expected) {
    // A failed parse yields an empty optional, which never equals a shortcut, so it counts as no
    // match.
    return AcceleratorParser::parse(accelerator) == expected;
}

// The shortcut written the way GNOME's settings editor writes it, or none when no key name
// reads back as this shortcut.
std::optional<std::string> printed(const SystemShortcut& shortcut) {
    // Nothing maps a key code back to a name here. Each known name is tried behind the same
    // modifiers, and the parser decides whether it gives this shortcut, flags included.
    const std::string modifiers = modifiersText(shortcut.flags);
    for (char key = 'a'; key <= 'z'; ++key) {
        if (parsesTo(modifiers + key, shortcut)) {
            return modifiers + key;
        }
    }
    for (char key = '0'; key <= '9'; ++key) {
        if (parsesTo(modifiers + key, shortcut)) {
            return modifiers + key;
        }
    }
    // The arrays differ in length and thus in type; spans let one loop walk both.
    for (const auto& names : {std::span<const std::string_view>(kNamedKeys),
                              std::span<const std::string_view>(kArrowKeys)}) {
        for (const std::string_view key : names) {
            if (parsesTo(modifiers + std::string(key), shortcut)) {
                return modifiers + std::string(key);
            }
        }
    }
    return std::nullopt;
}

std::string withCase(std::string_view text, char (*change)(char)) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), change);
    return result;
}

char asciiUpper(char c) {
    // Touches ASCII letters only and leaves other bytes as they are, whatever the locale. The
    // standard toupper would need care with negative char values.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input has no terminating zero, so the view carries its length.
    const std::string_view accelerator(reinterpret_cast<const char*>(data), size);
    const std::optional<SystemShortcut> shortcut = AcceleratorParser::parse(accelerator);
    // Also holds for rejected input: if the original does not parse, neither changed form may
    // parse.
    require(AcceleratorParser::parse(withCase(accelerator, asciiUpper)) == shortcut &&
                AcceleratorParser::parse(withCase(accelerator, asciiLower)) == shortcut,
            "names are read without regard to case");
    // Rejecting an input is a valid outcome, and there is nothing further to check.
    if (!shortcut) {
        return 0;
    }
    // Checked before printing, because modifiersText() drops unknown bits and the failure would
    // then be blamed on the key name.
    require((shortcut->flags & ~kAllModifiers) == 0, "only modifier flags are set");
    // printed() returns only text that parses back to an equal shortcut, so having a value is the
    // whole check. A new key name in the parser has to be added to the lists above, or this fails
    // for it.
    require(printed(*shortcut).has_value(), "a parsed shortcut prints back to one that parses");
    return 0;
}
