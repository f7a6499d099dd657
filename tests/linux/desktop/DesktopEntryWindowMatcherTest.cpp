#include <gmock/gmock.h>

#include "DesktopEntryWindowMatcher.h"

namespace quorelle {
namespace {

TEST(DesktopEntryWindowMatcher, ResolvesWindowsToTheFixtureEntries) {
    struct Case {
        const char* instanceName;
        const char* className;
        std::optional<std::string> identifier;
    };
    const Case cases[] = {
        // StartupWMClass comes first: scribe.desktop loses to editor's StartupWMClass=Scribe,
        // even where the other name is exactly the id of another entry.
        {"scribe", "Scribe", "editor"},
        {"firefox-esr", "Scribe", "editor"},
        {"xterm", "UXTerm", "tools-terminal"},
        // Then the id, in any letter case, whole or as the last part of a reverse-DNS id.
        {"Navigator", "Firefox-esr", "firefox-esr"},
        {"org.example.Files", "Org.example.Files", "org.example.Files"},
        {"files", "Files", "org.example.Files"},
        // An entry the menus leave out still names its windows; a deleted one does not.
        {"settings-daemon", "Settings-daemon", "settings-daemon"},
        {"removed", "Removed", std::nullopt},
        {"calculator", "Calculator", std::nullopt},
        {"", "", std::nullopt},
    };
    const WindowResolver resolve = DesktopEntryWindowMatcher();

    for (const Case& testCase : cases) {
        const WindowIdentity window{testCase.instanceName, testCase.className, 4242};
        EXPECT_EQ(resolve(window).identifier, testCase.identifier)
            << testCase.instanceName << " / " << testCase.className;
    }
}

// Terminals paste with keys of their own: the kind decides which.
TEST(DesktopEntryWindowMatcher, TellsTerminalsByTheirEntryOrTheirWindowClass) {
    const struct {
        const char* instanceName;
        const char* className;
        WindowApplication application;
    } cases[] = {
        // In the TerminalEmulator category.
        {"console", "Org.example.Console", {"org.example.Console", ApplicationKind::terminal}},
        // xterm's entry calls it a terminal emulator too, but it pastes with Shift+Insert.
        {"xterm", "XTerm", {"tools-terminal", ApplicationKind::xtermStyleTerminal}},
        {"urxvt", "URxvt", {std::nullopt, ApplicationKind::xtermStyleTerminal}},
        // Known without an entry.
        {"kitty", "kitty", {std::nullopt, ApplicationKind::terminal}},
        {"Alacritty", "Alacritty", {std::nullopt, ApplicationKind::terminal}},
        {"scribe", "Scribe", {"editor", ApplicationKind::ordinary}},
        {"calculator", "Calculator", {std::nullopt, ApplicationKind::ordinary}},
    };
    const WindowResolver resolve = DesktopEntryWindowMatcher();

    for (const auto& [instanceName, className, application] : cases) {
        EXPECT_EQ(resolve({instanceName, className, 4242}), application) << className;
    }
}

}  // namespace
}  // namespace quorelle
