/*
 * Pins the words shown for each kind of action and the names it is stored under. One table of
 * kinds with their expected Mac texts drives the platform tests: the Mac test compares every
 * column, the Linux test reuses the rows whose words are shared, and the default test compares
 * calls without a platform to calls that name Linux. The remaining tests cover new actions and the
 * exact matching of media command and case names in both directions.
 */
#include <gtest/gtest.h>

#include "quorelle/config/AssignedAction.h"

namespace quorelle {
namespace {

// One kind with everything expected of it on a Mac. The title and subtitle come from the kind
// itself, while the display title is asked of an AssignedAction wrapped around it.
struct KindTexts {
    ActionKind kind;
    std::string title;
    std::string subtitle;
    // More specific than the title where the action carries something to show: a media action is
    // titled "Media" but displayed as "Play/Pause".
    std::string displayTitle;
    // The same on every platform, unlike the three texts above, so it can be stored.
    std::string actionTypeName;
    bool needsAccessibility;
};

const KindTexts kKindTexts[] = {
    {ActionKind::openApp("Safari", std::nullopt), "Open App", "Launch or bring app to front",
     "Open App", "open_app", false},
    {ActionKind::openApp("Safari", "com.apple.Safari"), "Open Safari",
     "Launch or bring app to front", "Open Safari", "open_app", false},
    {ActionKind::openURL("https://www.example.com/news?page=2"), "Open URL",
     "Open a website or link", "Open example.com", "open_url", false},
    {ActionKind::openURL(""), "Open URL", "Open a website or link", "Open URL", "open_url", false},
    {ActionKind::openURL("   "), "Open URL", "Open a website or link", "Open    ", "open_url",
     false},
    {ActionKind::switchApps(), "Switch Apps", "Switch to the previous app", "Switch Apps",
     "switch_apps", false},
    {ActionKind::showAppSwitcher(), "Show App Switcher", "Open the app switcher",
     "Show App Switcher", "show_app_switcher", true},
    {ActionKind::nextInputSource(), "Change Language", "Switch keyboard language",
     "Change Language", "next_input_source", false},
    {ActionKind::showSpotlightSearch(), "Show Spotlight Search", "Open Spotlight",
     "Show Spotlight Search", "show_spotlight_search", true},
    {ActionKind::media(MediaCommand::playPause), "Media", "Media controls", "Play/Pause", "media",
     true},
    {ActionKind::media(MediaCommand::nextTrack), "Media", "Media controls", "Next", "media", true},
    {ActionKind::media(MediaCommand::previousTrack), "Media", "Media controls", "Previous", "media",
     true},
    {ActionKind::media(MediaCommand::mute), "Media", "Media controls", "Mute", "media", true},
    {ActionKind::media(MediaCommand::volumeUp), "Media", "Media controls", "Volume Up", "media",
     true},
    {ActionKind::media(MediaCommand::volumeDown), "Media", "Media controls", "Volume Down", "media",
     true},
    {ActionKind::mute(), "Media", "Media controls", "Mute", "media", true},
    {ActionKind::textSnippet("Hello\nworld"), "Text Snippet", "Paste custom text",
     "Paste \"Hello world\"", "text_snippet", true},
    {ActionKind::textSnippet(""), "Text Snippet", "Paste custom text", "Text Snippet",
     "text_snippet", true},
    {ActionKind::textSnippet("  "), "Text Snippet", "Paste custom text", "Paste \"\"",
     "text_snippet", true},
    {ActionKind::runShortcut("Choose Shortcut"), "Apple Shortcut", "Run an Apple Shortcut",
     "Apple Shortcut", "run_shortcut", false},
    {ActionKind::runShortcut("Morning Routine"), "Apple Shortcut", "Run an Apple Shortcut",
     "Run Morning Routine", "run_shortcut", false},
    {ActionKind::runShortcut("choose shortcut"), "Apple Shortcut", "Run an Apple Shortcut",
     "Run choose shortcut", "run_shortcut", false},
    {ActionKind::pressKeys(*KeyCombination::make({KeyModifier::control}, "KEY_W")), "Press Keys",
     "Press a key combination", "Press Ctrl+W", "press_keys", true},
    {ActionKind::pressKeys(
         *KeyCombination::make({KeyModifier::super, KeyModifier::shift}, "KEY_PAGEUP")),
     "Press Keys", "Press a key combination", "Press Shift+Super+Page Up", "press_keys", true},
    {ActionKind::pressKeys(*KeyCombination::make({}, "KEY_SYSRQ")), "Press Keys",
     "Press a key combination", "Press Print", "press_keys", true},
};

TEST(ActionTextsTest, EveryKindHasItsTextsInMacWords) {
    const PlatformTexts& mac = PlatformTexts::macOS();
    for (const auto& row : kKindTexts) {
        const auto action = AssignedAction::make(row.kind);
        // Names the failing row in the output, since every row runs through the same lines.
        SCOPED_TRACE(row.displayTitle);
        EXPECT_EQ(row.kind.title(mac), row.title);
        EXPECT_EQ(row.kind.subtitle(mac), row.subtitle);
        EXPECT_EQ(action.displayTitle(mac), row.displayTitle);
        EXPECT_EQ(row.kind.actionTypeName(), row.actionTypeName);
        EXPECT_EQ(row.kind.needsAccessibility(), row.needsAccessibility);
    }
}

// Only the search and the shortcuts have words of their own on a Linux desktop; the stored
// names do not change with them.
TEST(ActionTextsTest, LinuxNamesTheSearchAndTheShortcutsInItsOwnWords) {
    const PlatformTexts& linuxTexts = PlatformTexts::linuxDesktop();
    const auto search = ActionKind::showSpotlightSearch();
    EXPECT_EQ(search.title(linuxTexts), "Show Search");
    EXPECT_EQ(search.subtitle(linuxTexts), "Open the desktop's search");
    EXPECT_EQ(AssignedAction::make(search).displayTitle(linuxTexts), "Show Search");
    // A document written on one platform has to keep its meaning on the other, so the Mac word
    // stays in the stored name.
    EXPECT_EQ(search.actionTypeName(), "show_spotlight_search");

    // The placeholder is the same English name on Linux; it is recognised there too and replaced
    // by the platform's own title instead of reading "Run Choose Shortcut".
    const auto placeholder = ActionKind::runShortcut("Choose Shortcut");
    EXPECT_EQ(placeholder.title(linuxTexts), "Shortcut");
    EXPECT_EQ(placeholder.subtitle(linuxTexts), "Run one of your shortcuts");
    EXPECT_EQ(AssignedAction::make(placeholder).displayTitle(linuxTexts), "Shortcut");
    EXPECT_EQ(AssignedAction::make(ActionKind::runShortcut("Backup")).displayTitle(linuxTexts),
              "Run Backup");

    for (const auto& row : kKindTexts) {
        // The table holds Mac words for these two kinds, so their rows cannot be compared here.
        // The checks above cover them.
        if (row.kind.kindCase() == ActionKind::Case::showSpotlightSearch ||
            row.kind.kindCase() == ActionKind::Case::runShortcut) {
            continue;
        }
        SCOPED_TRACE(row.displayTitle);
        EXPECT_EQ(row.kind.title(linuxTexts), row.title);
        EXPECT_EQ(row.kind.subtitle(linuxTexts), row.subtitle);
        EXPECT_EQ(AssignedAction::make(row.kind).displayTitle(linuxTexts), row.displayTitle);
    }
}

// Where no platform is named, a person reads the words of this desktop: Linux's for the
// search and the shortcuts, and for every other kind the words they share.
TEST(ActionTextsTest, TheRunningPlatformsWordsAreTheDefault) {
    // These literal texts hold because the tests run on a Linux desktop, where the platform used
    // by default is the Linux one.
    const auto search = ActionKind::showSpotlightSearch();
    EXPECT_EQ(search.title(), "Show Search");
    EXPECT_EQ(search.subtitle(), "Open the desktop's search");
    EXPECT_EQ(AssignedAction::make(search).displayTitle(), "Show Search");
    const auto placeholder = ActionKind::runShortcut("Choose Shortcut");
    EXPECT_EQ(placeholder.title(), "Shortcut");
    EXPECT_EQ(placeholder.subtitle(), "Run one of your shortcuts");

    const PlatformTexts& linuxTexts = PlatformTexts::linuxDesktop();
    for (const auto& row : kKindTexts) {
        SCOPED_TRACE(row.displayTitle);
        const auto action = AssignedAction::make(row.kind);
        // Both sides are computed, so no row has to be skipped here, not even the search and the
        // shortcuts whose words differ from the table.
        EXPECT_EQ(row.kind.title(), row.kind.title(linuxTexts));
        EXPECT_EQ(row.kind.subtitle(), row.kind.subtitle(linuxTexts));
        EXPECT_EQ(action.displayTitle(), action.displayTitle(linuxTexts));
    }
}

TEST(ActionTextsTest, DisplayTitleIgnoresWhetherTheActionIsEnabled) {
    auto action = AssignedAction::make(ActionKind::media(MediaCommand::nextTrack));
    // Switching an action off must not alter how it is named, so a disabled one can still be
    // recognised by its words.
    action.isEnabled = false;
    EXPECT_EQ(action.displayTitle(), "Next");
}

TEST(ActionTextsTest, NewActionsAreEnabledWithFreshIds) {
    const auto first = AssignedAction::make(ActionKind::switchApps());
    const auto second = AssignedAction::make(ActionKind::switchApps());
    EXPECT_TRUE(first.isEnabled);
    // Two actions of the same kind stay distinct: the id belongs to the action, not to what it
    // does.
    EXPECT_NE(first.id, second.id);
}

TEST(ActionTextsTest, MediaCommandRawValuesMatchExactly) {
    for (const auto command : allMediaCommands) {
        // Every command has to survive the trip to its raw value and back, so a command added to
        // the list without a matching parse fails here.
        EXPECT_EQ(mediaCommandFromRawValue(rawValue(command)), command);
    }
    // Near misses are refused rather than corrected: other capitals, an underscore, a trailing
    // space and the empty string each give no command.
    for (const std::string_view raw : {"PlayPause", "play_pause", "mute ", ""}) {
        EXPECT_FALSE(mediaCommandFromRawValue(raw).has_value()) << raw;
    }
}

TEST(ActionTextsTest, CaseNamesMatchExactly) {
    // The order is that of ActionKind::Case, because the index is cast to a case below: index 6
    // must be media and index 7 mute. A new case needs its name at the same position.
    const std::string_view names[] = {"openApp",         "openURL",
                                      "switchApps",      "showAppSwitcher",
                                      "nextInputSource", "showSpotlightSearch",
                                      "media",           "mute",
                                      "textSnippet",     "runShortcut",
                                      "pressKeys"};
    for (std::size_t index = 0; index < std::size(names); ++index) {
        const auto kindCase = static_cast<ActionKind::Case>(index);
        EXPECT_EQ(ActionKind::caseName(kindCase), names[index]);
        EXPECT_EQ(ActionKind::caseFromName(names[index]), kindCase);
    }
    // "open_app" is the type name of the openApp kind, not its case name; the two sets of names
    // must not be mixed when parsing.
    for (const std::string_view name : {"OpenApp", "openUrl", "open_app", ""}) {
        EXPECT_FALSE(ActionKind::caseFromName(name).has_value()) << name;
    }
}

}  // namespace
}  // namespace quorelle
