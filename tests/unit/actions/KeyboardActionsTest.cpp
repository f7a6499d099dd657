/*
 * Checks what an action does to the keyboard, the applications and the input sources by running it
 * against fakes and comparing what they recorded. A test sets the state of the fakes, calls run,
 * and then compares the key events, opened applications or selected sources in exact order, often
 * with the number of alert sounds. Pressed combinations are recorded as evdev events, the search
 * shortcut as key codes with flags. The language cases form a table that goes through one
 * parameterized body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatcherFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KeyboardActionsTest : public DispatcherFixture {};

// In an evdev key event the value 1 means the key goes down and 0 means it comes up.
PostedEvent press(unsigned int code) {
    return EvdevKeyEvent{code, 1};
}

PostedEvent release(unsigned int code) {
    return EvdevKeyEvent{code, 0};
}

// The kernel's codes: KEY_LEFTCTRL, KEY_LEFTALT, KEY_LEFTSHIFT, KEY_LEFTMETA, KEY_T, KEY_F11.
constexpr unsigned int kControl = 29;
constexpr unsigned int kAlt = 56;
constexpr unsigned int kShift = 42;
constexpr unsigned int kSuper = 125;
constexpr unsigned int kT = 20;
constexpr unsigned int kF11 = 87;

// The result of make is dereferenced without a check, so pass only a key and modifiers that make
// accepts.
ActionKind pressKeys(KeyModifierSet modifiers, std::string_view key) {
    return ActionKind::pressKeys(*KeyCombination::make(modifiers, key));
}

TEST_F(KeyboardActionsTest, KeyCombinationHoldsItsModifiersAroundTheKey) {
    // Shift is listed first, yet control is expected to go down first: the order of the modifiers
    // does not follow the order they were given in.
    run(pressKeys({KeyModifier::shift, KeyModifier::control}, "KEY_T"));
    EXPECT_THAT(fakes.keys.events, ElementsAre(press(kControl), press(kShift), press(kT),
                                               release(kT), release(kShift), release(kControl)));

    // The fake appends to its list, so the events of the previous run must go before the next
    // exact comparison.
    fakes.keys.events.clear();
    // Listed in the opposite of the expected order, the four modifiers pin the whole sequence:
    // control, alt, shift, super, then the key, and the same keys released backwards.
    run(pressKeys({KeyModifier::super, KeyModifier::alt, KeyModifier::shift, KeyModifier::control},
                  "KEY_T"));
    EXPECT_THAT(fakes.keys.events,
                ElementsAre(press(kControl), press(kAlt), press(kShift), press(kSuper), press(kT),
                            release(kT), release(kSuper), release(kShift), release(kAlt),
                            release(kControl)));

    fakes.keys.events.clear();
    run(pressKeys({}, "KEY_F11"));
    EXPECT_THAT(fakes.keys.events, ElementsAre(press(kF11), release(kF11)));
    EXPECT_EQ(queue.scheduledCount(), 0u) << "nothing is left held for later";
}

// Only a hand-written document can hold one: the picker refuses them.
TEST_F(KeyboardActionsTest, CombinationTheSystemKeepsIsNotPressed) {
    // make accepts this combination, so the refusal happens when the action runs; the single alert
    // sound is what the user notices of it.
    run(pressKeys({KeyModifier::control, KeyModifier::alt}, "KEY_F1"));
    EXPECT_THAT(fakes.keys.events, IsEmpty());
    EXPECT_EQ(fakes.sound.plays, 1);
}

TEST_F(KeyboardActionsTest, SearchShortcutIsPressedWithItsFlags) {
    fakes.hotKeys.preference = commandSpaceSearchShortcut();

    run(ActionKind::showSpotlightSearch());

    // The command key gets no event of its own here: it is carried as a flag on both the key down
    // and the key up.
    EXPECT_THAT(fakes.keys.events, ElementsAre(PostedEvent(KeyEvent{49, true, kCommandFlag}),
                                               PostedEvent(KeyEvent{49, false, kCommandFlag})));
    EXPECT_THAT(fakes.workspace.openedApplications, IsEmpty());
}

TEST_F(KeyboardActionsTest, SearchShortcutWithoutTrustPromptsAndOpensNothing) {
    fakes.hotKeys.preference = commandSpaceSearchShortcut();
    // Posting keys needs trust, so the run ends with one prompt and one sound. It does not fall
    // back to opening the search application.
    fakes.trust.trusted = false;

    run(ActionKind::showSpotlightSearch());

    EXPECT_THAT(fakes.keys.events, IsEmpty());
    EXPECT_THAT(fakes.workspace.openedApplications, IsEmpty());
    EXPECT_EQ(fakes.trust.prompts, 1);
    EXPECT_EQ(fakes.sound.plays, 1);
}

TEST_F(KeyboardActionsTest, WithoutSearchShortcutTheSearchApplicationOpensWithoutTrust) {
    // The entry holds key numbers but is made with false, and the dispatcher treats it as no
    // shortcut: it goes on to open the application.
    fakes.hotKeys.preference = hotKeysWithSearchEntry(
        hotKeyEntry(false, {std::int64_t{32}, std::int64_t{49}, std::int64_t{0x100000}}));
    fakes.trust.trusted = false;

    // Nothing is installed at the first run, so the fixed system path is opened. After the
    // install, the second run opens the location found for the identifier.
    run(ActionKind::showSpotlightSearch());
    fakes.workspace.install("com.apple.Spotlight");
    run(ActionKind::showSpotlightSearch());

    EXPECT_THAT(fakes.workspace.openedApplications,
                ElementsAre("/System/Library/CoreServices/Spotlight.app",
                            FakeWorkspace::locationOf("com.apple.Spotlight")));
    // Trust is not even asked about on this path, which is why the false set above has no effect.
    EXPECT_EQ(fakes.trust.queries, 0);
    EXPECT_EQ(fakes.trust.preparations, 0);
    EXPECT_EQ(fakes.sound.plays, 0);
}

TEST_F(KeyboardActionsTest, SearchWithNeitherShortcutNorApplicationPlaysTheAlertSound) {
    // This dispatcher gets an application identifier with no path beside it, so there is nothing
    // to fall back on while the application is not installed.
    ActionDispatcher linuxDispatcher(fakes.ports(), queue, logger,
                                     {std::nullopt, "", {"org.kde.krunner", std::nullopt}});

    const TrackpadGesture gesture{TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0};

    linuxDispatcher.run(AssignedAction::make(ActionKind::showSpotlightSearch()), gesture);
    fakes.workspace.install("org.kde.krunner");
    linuxDispatcher.run(AssignedAction::make(ActionKind::showSpotlightSearch()), gesture);

    // One sound for two runs: the first fails with the sound, the second opens the installed
    // application silently.
    EXPECT_EQ(fakes.sound.plays, 1);
    EXPECT_THAT(fakes.workspace.openedApplications,
                ElementsAre(FakeWorkspace::locationOf("org.kde.krunner")));
}

struct LanguageCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique in the table.
    const char* name;
    std::vector<std::string> selectable;
    std::optional<std::string> current;
    // None: the alert sound plays instead.
    std::optional<std::string> selected;
};

// DispatcherFixture already derives from the GoogleTest base class, so the parameter comes in
// through WithParamInterface; TestWithParam would add a second base.
class ChangeKeyboardLanguageTest : public DispatcherFixture,
                                   public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ChangeKeyboardLanguageTest, SelectsTheNextSource) {
    const LanguageCase& language = GetParam();
    fakes.inputSources.selectable = language.selectable;
    fakes.inputSources.current = language.current;
    // Trust is withheld in each case to show that changing the input source does not depend on it.
    fakes.trust.trusted = false;

    run(ActionKind::nextInputSource());

    if (language.selected) {
        EXPECT_THAT(fakes.inputSources.selected, ElementsAre(*language.selected));
        EXPECT_EQ(fakes.sound.plays, 0);
    } else {
        EXPECT_THAT(fakes.inputSources.selected, IsEmpty());
        EXPECT_EQ(fakes.sound.plays, 1);
    }
}

// The next source is the one after the current in list order, wrapping at the end: from "de" to
// "fr", from "fr" back to "us". A single source is selected again rather than refused. A current
// source that is missing or not in the list leads to the first one, and an empty list to the
// sound.
INSTANTIATE_TEST_SUITE_P(
    Sources, ChangeKeyboardLanguageTest,
    ::testing::Values(LanguageCase{"middle", {"us", "de", "fr"}, "de", "fr"},
                      LanguageCase{"lastWraps", {"us", "de", "fr"}, "fr", "us"},
                      LanguageCase{"single", {"us"}, "us", "us"},
                      LanguageCase{"currentNotSelectable", {"us", "de"}, "emoji", "us"},
                      LanguageCase{"noCurrent", {"us", "de"}, std::nullopt, "us"},
                      LanguageCase{"none", {}, "us", std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace quorelle::test
