/*
 * Checks how key events become a recorded combination, from the translation of a single event to
 * the field inside the action picker sheet. The fixture opens the sheet, picks the row that
 * reveals the field and sends it clicks and keys; results are read from the field's titles and
 * prompt, the sheet's key recorder and the selections and cancels the picker fixture collects.
 * Keys sent through QTest carry no scan code and so go by Qt's key, while sendKey() adds one to
 * imitate a real keyboard. Recording has to be started before keys count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "ActionKindRowView.h"
#include "ActionPickerFixture.h"
#include "EvdevKeyCode.h"
#include "GhostButton.h"
#include "KeyCombinationField.h"
#include "PrimaryButton.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// XKB's keycode of a key, as X11 and Wayland hand it to Qt for the native scan code.
constexpr quint32 xkbKeycode(unsigned int evdevCode) {
    // KEY_Y is 21, so its XKB keycode is 29. Real keycodes are therefore at least 8, which leaves
    // 0 free to mean that there is no scan code.
    return evdevCode + 8;
}

// Only for combinations that make() accepts: its result is dereferenced without a check.
KeyCombination combination(KeyModifierSet modifiers, std::string_view key) {
    return *KeyCombination::make(modifiers, key);
}

// A scan code wins even where Qt's key disagrees or is unknown. With scan code 0 Qt's key is
// translated instead, taking the left one of paired modifiers. KEY_RESERVED means no key was
// found, as for an exclamation mark, which does not say which key it sits on.
TEST(EvdevKeyCodeTest, ScanCodeSaysWhereTheKeyIsAndQtsKeyStandsInWithoutOne) {
    const struct {
        const char* name;
        Qt::Key key;
        quint32 scanCode;
        unsigned int expected;
    } cases[] = {
        {"German Z, at the US Y", Qt::Key_Z, xkbKeycode(KEY_Y), KEY_Y},
        {"French A, at the US Q", Qt::Key_A, xkbKeycode(KEY_Q), KEY_Q},
        {"right Ctrl", Qt::Key_Control, xkbKeycode(KEY_RIGHTCTRL), KEY_RIGHTCTRL},
        {"a key Qt does not know", Qt::Key_unknown, xkbKeycode(KEY_CAPSLOCK), KEY_CAPSLOCK},
        {"W without a scan code", Qt::Key_W, 0, KEY_W},
        {"a digit", Qt::Key_7, 0, KEY_7},
        {"a sign on its own key", Qt::Key_BracketLeft, 0, KEY_LEFTBRACE},
        {"Ctrl", Qt::Key_Control, 0, KEY_LEFTCTRL},
        {"Super", Qt::Key_Meta, 0, KEY_LEFTMETA},
        {"Shift+Tab", Qt::Key_Backtab, 0, KEY_TAB},
        {"F11", Qt::Key_F11, 0, KEY_F11},
        {"a shifted sign", Qt::Key_Exclam, 0, KEY_RESERVED},
        {"nothing at all", Qt::Key_unknown, 0, KEY_RESERVED},
    };
    for (const auto& [name, key, scanCode, expected] : cases) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0);
        EXPECT_EQ(evdevKeyCode(event), expected) << name;
    }
}

class KeyCombinationFieldTest : public ::testing::Test {
  protected:
    // `existing` is the action already assigned, if any. The field shows once its row is clicked,
    // so the tests go through that click even when a combination is stored.
    void open(std::optional<ActionKind> existing = std::nullopt) {
        sheet = fixture.makeSheet(existing);
        sheet->show();
        // Focus moves, which end recording, reach only the active window.
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        for (ActionKindRowView* row : sheet->findChildren<ActionKindRowView*>()) {
            if (row->text() == QStringLiteral("Press Keys")) {
                QTest::mouseClick(row, Qt::LeftButton);
            }
        }
        ASSERT_TRUE(field().isVisible());
    }

    KeyCombinationField& field() { return *sheet->findChild<KeyCombinationField*>(); }
    PrimaryButton& assignButton() { return *sheet->findChild<PrimaryButton*>(); }

    // Asks the recorder and not the prompt, so a click that changed only the display would not
    // pass.
    void startRecording() {
        QTest::mouseClick(&field(), Qt::LeftButton);
        ASSERT_TRUE(sheet->model().keyRecorder().isRecording());
    }

    // The refusal under the field, or nothing when none shows.
    QString refusalShown() {
        // Recognises the refusal by the word "belong" in a visible label, so a refusal worded
        // without it would count as none.
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(QStringLiteral("belong"))) {
                return label->text();
            }
        }
        return {};
    }

    // A key as X11 or Wayland delivers it: with its scan code.
    void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                 unsigned int evdevCode) {
        // QTest's key functions leave the native scan code at 0, so the event is built by hand.
        // sendEvent() delivers it before returning, and the result can be checked at once.
        QKeyEvent event(type, key, modifiers, xkbKeycode(evdevCode), 0, 0);
        QApplication::sendEvent(&field(), &event);
    }

    // Declared before the sheet so that it outlives it: the sheet made by the fixture is destroyed
    // first.
    test::ActionPickerFixture fixture;
    std::unique_ptr<ActionPickerSheet> sheet;
};

TEST_F(KeyCombinationFieldTest, ClickThenKeysRecordTheCombinationAndAllowAssigning) {
    open();
    EXPECT_EQ(field().prompt(), QStringLiteral("Click and press the keys"));
    EXPECT_FALSE(assignButton().isEnabled());

    startRecording();
    EXPECT_EQ(field().prompt(), QStringLiteral("Press the keys\u2026"));
    // The modifiers are those held before the press, so Ctrl's own press has none. Held alone it
    // already shows as a title, but the combination is complete only with W.
    QTest::keyPress(&field(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_THAT(field().keyTitles(), ElementsAre("Ctrl"));
    QTest::keyClick(&field(), Qt::Key_W, Qt::ControlModifier);
    QTest::keyRelease(&field(), Qt::Key_Control, Qt::NoModifier);

    // Letting go of the keys leaves the finished combination in place.
    EXPECT_THAT(field().keyTitles(), ElementsAre("Ctrl", "W"));
    EXPECT_EQ(field().prompt(), QString());
    EXPECT_TRUE(field().clearButton()->isVisible());
    EXPECT_TRUE(assignButton().isEnabled());
    QTest::mouseClick(&assignButton(), Qt::LeftButton);
    ASSERT_EQ(fixture.selections.size(), 1u);
    EXPECT_EQ(fixture.selections.front()->kind,
              ActionKind::pressKeys(combination({KeyModifier::control}, "KEY_W")));
}

// What the person's layout makes of the keys does not matter: the places of the keys do.
TEST_F(KeyCombinationFieldTest, KeysAreRecordedByWhereTheySitWhateverTheLayout) {
    open();
    startRecording();
    // Ctrl+Z on a German layout, whose Z sits where a US keyboard has Y.
    sendKey(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier, KEY_LEFTCTRL);
    sendKey(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, KEY_Y);
    sendKey(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, KEY_Y);
    sendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, KEY_LEFTCTRL);

    EXPECT_EQ(sheet->model().keyRecorder().combination(),
              combination({KeyModifier::control}, "KEY_Y"));
    // The title follows the recorded place as well, so it reads Y although Qt reported Z.
    EXPECT_THAT(field().keyTitles(), ElementsAre("Ctrl", "Y"));
}

// Tab and Escape belong to the field while it records, and to the sheet otherwise.
TEST_F(KeyCombinationFieldTest, RecordingTakesTabAndEscapeFromTheSheet) {
    open();
    startRecording();
    // Given a modifier, keyClick() also presses and releases the modifier key itself, so the field
    // sees Shift, then Tab.
    QTest::keyClick(&field(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(sheet->model().keyRecorder().combination(),
              combination({KeyModifier::shift}, "KEY_TAB"));
    // Tab was recorded and did not move the focus on.
    EXPECT_TRUE(field().hasFocus());

    startRecording();
    // While recording, Escape ends it, keeps the earlier Shift+Tab and does not cancel the sheet.
    // The next Escape finds no recording and does cancel.
    QTest::keyClick(&field(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->model().keyRecorder().isRecording());
    EXPECT_EQ(sheet->model().keyRecorder().combination(),
              combination({KeyModifier::shift}, "KEY_TAB"));
    EXPECT_EQ(fixture.cancels, 0);

    QTest::keyClick(&field(), Qt::Key_Escape);
    EXPECT_EQ(fixture.cancels, 1);
}

TEST_F(KeyCombinationFieldTest, RefusedCombinationsSayWhyAndLeaveNothingToAssign) {
    open();
    // Started once for all four attempts: a refusal does not end the recording, so the next keys
    // count without another click.
    startRecording();
    QTest::keyClick(&field(), Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(refusalShown(), QStringLiteral("Ctrl+Alt+Delete belongs to the system: it logs out "
                                             "or restarts the computer."));
    EXPECT_EQ(sheet->model().keyRecorder().combination(), std::nullopt);
    EXPECT_FALSE(assignButton().isEnabled());

    QTest::keyClick(&field(), Qt::Key_F3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_THAT(refusalShown().toStdString(), testing::StartsWith("Ctrl+Alt+F1 to F12"));

    // Super may also begin a combination, so whether it stands alone is settled only when it is
    // released with no other key pressed.
    QTest::keyClick(&field(), Qt::Key_Meta);
    EXPECT_THAT(refusalShown().toStdString(), testing::StartsWith("Super on its own"));

    // An accepted combination takes the earlier refusal away and allows assigning again.
    QTest::keyClick(&field(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(refusalShown(), QString());
    EXPECT_THAT(field().keyTitles(), ElementsAre("Ctrl", "Alt", "T"));
    EXPECT_TRUE(assignButton().isEnabled());
}

TEST_F(KeyCombinationFieldTest, StoredCombinationShowsAndClearsAndTheKeyboardStartsRecording) {
    open(ActionKind::pressKeys(combination({KeyModifier::super}, "KEY_PAGEUP")));
    EXPECT_THAT(field().keyTitles(), ElementsAre("Super", "Page Up"));
    ASSERT_TRUE(field().clearButton()->isVisible());

    // The clear button sits in the field, yet clicking it must not count as the click that starts
    // recording.
    QTest::mouseClick(field().clearButton(), Qt::LeftButton);
    EXPECT_THAT(field().keyTitles(), IsEmpty());
    EXPECT_FALSE(field().clearButton()->isVisible());
    EXPECT_FALSE(assignButton().isEnabled());
    EXPECT_FALSE(sheet->model().keyRecorder().isRecording());

    // Space on the idle, focused field stands in for the click; it starts the recording and is not
    // itself recorded.
    field().setFocus();
    QTest::keyClick(&field(), Qt::Key_Space);
    EXPECT_TRUE(sheet->model().keyRecorder().isRecording());
}

// Keys let go of while another widget has the focus never reach the field.
TEST_F(KeyCombinationFieldTest, LosingTheFocusEndsRecordingAndForgetsHeldKeys) {
    open();
    startRecording();
    // Ctrl is pressed and never released here, as when the release goes to another widget.
    QTest::keyPress(&field(), Qt::Key_Control);
    sheet->findChild<GhostButton*>()->setFocus();
    EXPECT_FALSE(sheet->model().keyRecorder().isRecording());

    startRecording();
    QTest::keyClick(&field(), Qt::Key_W);
    // With Ctrl still remembered as held, this would come out as Ctrl+W.
    EXPECT_EQ(sheet->model().keyRecorder().combination(), combination({}, "KEY_W"));
}

}  // namespace
}  // namespace quorelle
