/*
 * Feeds key codes to a recorder that turns what the user presses into a key combination, and
 * checks what a settings field would show meanwhile. Recording begins with start(); modifiers
 * gather as they go down and leave as they are released, and the first other key either completes
 * the combination or is refused with a reason while recording goes on. Until a new combination is
 * complete, the earlier one stays. Several tests replay tables of presses and releases, relying on
 * start() to forget whatever the case before left held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quorelle/screens/KeyCombinationRecorder.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The kernel's codes of the keys pressed below.
constexpr unsigned int kEscape = 1;
constexpr unsigned int kBackspace = 14;
constexpr unsigned int kW = 17;
constexpr unsigned int kT = 20;
// Left and right modifiers have codes of their own but are recorded as the same KeyModifier.
constexpr unsigned int kLeftControl = 29;
constexpr unsigned int kLeftShift = 42;
constexpr unsigned int kLeftAlt = 56;
constexpr unsigned int kCapsLock = 58;
constexpr unsigned int kF2 = 60;
constexpr unsigned int kF11 = 87;
constexpr unsigned int kRightControl = 97;
constexpr unsigned int kRightAlt = 100;
constexpr unsigned int kDelete = 111;
constexpr unsigned int kLeftSuper = 125;
constexpr unsigned int kRightSuper = 126;

// Takes the value out of make() without checking it, so it may be used only with key names that
// make() accepts.
KeyCombination combination(KeyModifierSet modifiers, std::string_view key) {
    return *KeyCombination::make(modifiers, key);
}

class KeyCombinationRecorderTest : public ::testing::Test {
  protected:
    // The codes go down in the order listed, and nothing is released on its own: a key stays held
    // until release(), or until the recorder forgets it.
    void press(std::initializer_list<unsigned int> codes) {
        for (const unsigned int code : codes) {
            recorder.press(code);
        }
    }
    void release(std::initializer_list<unsigned int> codes) {
        for (const unsigned int code : codes) {
            recorder.release(code);
        }
    }

    // Starts without a combination. Tests that need an earlier one assign a new recorder.
    KeyCombinationRecorder recorder{std::nullopt};
};

TEST_F(KeyCombinationRecorderTest, ShowsTheHeldModifiersAndEndsWithTheFirstOtherKey) {
    EXPECT_EQ(recorder.prompt(), "Click and press the keys");
    recorder.start();
    EXPECT_EQ(recorder.prompt(), "Press the keys\u2026");
    EXPECT_THAT(recorder.shownKeyTitles(), IsEmpty());

    // Shift goes down first, yet the titles read Ctrl, Shift: they follow a fixed order and not
    // that of the presses.
    press({kLeftShift, kLeftControl});
    EXPECT_THAT(recorder.shownKeyTitles(), ElementsAre("Ctrl", "Shift"));
    EXPECT_EQ(recorder.prompt(), "+ \u2026");
    // Modifiers alone make no combination, however many are held.
    EXPECT_EQ(recorder.combination(), std::nullopt);

    press({kT});
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.combination(),
              combination({KeyModifier::control, KeyModifier::shift}, "KEY_T"));
    EXPECT_THAT(recorder.shownKeyTitles(), ElementsAre("Ctrl", "Shift", "T"));
    EXPECT_EQ(recorder.prompt(), "");

    // What follows the end is no part of it.
    release({kT, kLeftControl, kLeftShift});
    // Recording ended with T, so W is ignored until the next start().
    press({kW});
    EXPECT_EQ(recorder.combination(),
              combination({KeyModifier::control, KeyModifier::shift}, "KEY_T"));
}

// Only the modifiers still held when the other key goes down count. In the third case Ctrl and
// Shift go down, Ctrl comes up and W follows, which gives Shift+W.
TEST_F(KeyCombinationRecorderTest, RecordsWhatIsHeldWhenTheKeyGoesDown) {
    const struct {
        const char* name;
        std::vector<std::pair<unsigned int, bool>> keys;  // code, pressed (else released)
        KeyCombination expected;
    } cases[] = {
        {"right-hand modifiers",
         {{kRightControl, true}, {kRightAlt, true}, {kRightSuper, true}, {kT, true}},
         combination({KeyModifier::control, KeyModifier::alt, KeyModifier::super}, "KEY_T")},
        {"a key alone", {{kF11, true}}, combination({}, "KEY_F11")},
        {"a modifier let go before the key",
         {{kLeftControl, true}, {kLeftShift, true}, {kLeftControl, false}, {kW, true}},
         combination({KeyModifier::shift}, "KEY_W")},
        {"Escape with a modifier",
         {{kLeftShift, true}, {kEscape, true}},
         combination({KeyModifier::shift}, "KEY_ESC")},
        {"Backspace", {{kBackspace, true}}, combination({}, "KEY_BACKSPACE")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cases leave their keys pressed, so start() has to begin with nothing held. Otherwise
        // the Ctrl, Alt and Super of the first case would turn the F11 of the second into a
        // combination with modifiers.
        recorder.start();
        for (const auto& [code, isPress] : testCase.keys) {
            isPress ? recorder.press(code) : recorder.release(code);
        }
        EXPECT_FALSE(recorder.isRecording());
        EXPECT_EQ(recorder.combination(), testCase.expected);
        EXPECT_EQ(recorder.refusal(), "");
    }
}

// Escape on its own cancels and keeps the earlier combination, whereas Escape with a modifier is a
// combination like any other, as the table above shows.
TEST_F(KeyCombinationRecorderTest, EscapeAloneAndStoppingLeaveTheCombinationAsItWas) {
    recorder = KeyCombinationRecorder(combination({KeyModifier::control}, "KEY_W"));
    recorder.start();
    press({kEscape});
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.combination(), combination({KeyModifier::control}, "KEY_W"));

    // A modifier held when the field lost the focus is forgotten, not kept for the next time.
    recorder.start();
    press({kLeftAlt});
    recorder.stop();
    // After stop() the titles are those of the kept Ctrl+W again, no longer those of the held Alt.
    EXPECT_THAT(recorder.shownKeyTitles(), ElementsAre("Ctrl", "W"));
    recorder.start();
    // No release of Alt was ever reported, yet T is recorded without it.
    press({kT});
    EXPECT_EQ(recorder.combination(), combination({}, "KEY_T"));
}

TEST_F(KeyCombinationRecorderTest, RefusesWithAReasonAndGoesOnRecording) {
    // The first four cases are refused on a press. A bare Super is refused only on its release,
    // because until then it may still become the modifier of another key.
    const struct {
        const char* name;
        std::vector<std::pair<unsigned int, bool>> keys;
        std::string reason;
    } cases[] = {
        {"Ctrl+Alt+Delete",
         {{kLeftControl, true}, {kLeftAlt, true}, {kDelete, true}},
         "Ctrl+Alt+Delete belongs to the system: it logs out or restarts the computer."},
        {"Ctrl+Alt+F2",
         {{kLeftControl, true}, {kLeftAlt, true}, {kF2, true}},
         "Ctrl+Alt+F1 to F12 belong to the system: they switch to another console."},
        {"a key Quorelle cannot press", {{kCapsLock, true}}, "Quorelle cannot press this key."},
        {"a key without a code", {{0, true}}, "Quorelle cannot press this key."},
        {"a bare Super",
         {{kLeftSuper, true}, {kLeftSuper, false}},
         "Super on its own belongs to the desktop: press it together with another key."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case starts from F11, so the check below can tell that a refusal leaves the
        // earlier combination alone.
        recorder = KeyCombinationRecorder(combination({}, "KEY_F11"));
        recorder.start();
        for (const auto& [code, isPress] : testCase.keys) {
            isPress ? recorder.press(code) : recorder.release(code);
        }
        EXPECT_EQ(recorder.refusal(), testCase.reason);
        EXPECT_TRUE(recorder.isRecording());
        EXPECT_EQ(recorder.combination(), combination({}, "KEY_F11"));

        // The next attempt clears the reason.
        release({kLeftControl, kLeftAlt});
        // Recording is still on, so W is taken without another start(). Ctrl and Alt were let go
        // just before, which leaves W alone; in the cases that never pressed them, those releases
        // must have no effect.
        press({kW});
        EXPECT_EQ(recorder.refusal(), "");
        EXPECT_EQ(recorder.combination(), combination({}, "KEY_W"));
    }
}

// Super is not refused if another modifier was pressed during its hold, even one already released,
// or was held before it. The last case shows that a different modifier tapped alone gives no
// reason either.
TEST_F(KeyCombinationRecorderTest, SuperIsRefusedOnlyWhenNothingWentWithIt) {
    for (const auto& keys : {
             std::vector<std::pair<unsigned int, bool>>{{kLeftSuper, true},
                                                        {kLeftControl, true},
                                                        {kLeftControl, false},
                                                        {kLeftSuper, false}},
             std::vector<std::pair<unsigned int, bool>>{
                 {kLeftControl, true}, {kLeftSuper, true}, {kLeftSuper, false}},
             std::vector<std::pair<unsigned int, bool>>{{kLeftControl, true},
                                                        {kLeftControl, false}},
         }) {
        recorder.start();
        for (const auto& [code, isPress] : keys) {
            isPress ? recorder.press(code) : recorder.release(code);
        }
        EXPECT_EQ(recorder.refusal(), "");
        // No other key has been pressed, so the recorder goes on waiting.
        EXPECT_TRUE(recorder.isRecording());
    }
}

TEST_F(KeyCombinationRecorderTest, KeysOutsideRecordingAndClearing) {
    // Without start() even a complete Ctrl+W leaves no trace.
    press({kLeftControl, kW});
    EXPECT_EQ(recorder.combination(), std::nullopt);

    recorder = KeyCombinationRecorder(combination({KeyModifier::control}, "KEY_W"));
    recorder.start();
    // The refused key leaves a reason behind and recording on, so that clear() has a reason, a
    // running recording and an earlier combination to remove at once.
    press({kCapsLock});
    recorder.clear();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.refusal(), "");
    EXPECT_EQ(recorder.combination(), std::nullopt);
    // The same prompt as for a recorder that never had a combination.
    EXPECT_EQ(recorder.prompt(), "Click and press the keys");
}

}  // namespace
}  // namespace quorelle
