/*
 * Looks a window's names up in a fixed table of terminal names and gives the kind stored beside
 * the match. The class name is tried before the instance name, each by a linear search that
 * compares whole names, so a longer name that merely contains an entry finds nothing.
 */
#include "TerminalWindowClasses.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace quorelle {
namespace {

struct KnownTerminal {
    std::string_view className;
    ApplicationKind kind;
};

// Lower case; window names are compared without regard to ASCII letter case.
constexpr std::array kKnownTerminals{
    KnownTerminal{"xterm", ApplicationKind::xtermStyleTerminal},
    KnownTerminal{"uxterm", ApplicationKind::xtermStyleTerminal},
    KnownTerminal{"rxvt", ApplicationKind::xtermStyleTerminal},
    KnownTerminal{"urxvt", ApplicationKind::xtermStyleTerminal},
    KnownTerminal{"kitty", ApplicationKind::terminal},
    KnownTerminal{"alacritty", ApplicationKind::terminal},
    KnownTerminal{"foot", ApplicationKind::terminal},
    KnownTerminal{"footclient", ApplicationKind::terminal},
    KnownTerminal{"org.wezfurlong.wezterm", ApplicationKind::terminal},
    KnownTerminal{"st-256color", ApplicationKind::terminal},
};

// g_ascii_tolower pays no heed to the locale, so names compare the same under any language
// setting.
bool equalIgnoringAsciiCase(std::string_view lhs, std::string_view rhs) {
    return std::ranges::equal(
        lhs, rhs, [](char a, char b) { return g_ascii_tolower(a) == g_ascii_tolower(b); });
}

std::optional<ApplicationKind> knownKind(std::string_view name) {
    const auto found = std::ranges::find_if(kKnownTerminals, [name](const KnownTerminal& known) {
        return equalIgnoringAsciiCase(known.className, name);
    });
    if (found == kKnownTerminals.end()) {
        return std::nullopt;
    }
    return found->kind;
}

}  // namespace

std::optional<ApplicationKind> terminalKindOfWindow(const WindowIdentity& window) {
    // The class name wins when both are known: class "kitty" with instance "xterm" gives terminal,
    // not xtermStyleTerminal.
    if (auto kind = knownKind(window.className)) {
        return kind;
    }
    return knownKind(window.instanceName);
}

}  // namespace quorelle
