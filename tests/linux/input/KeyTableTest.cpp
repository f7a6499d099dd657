/*
 * Tests the translation of the core's key events, with their Mac key codes and modifier flags,
 * into the evdev events a virtual keyboard writes. One key event becomes a list of presses or
 * releases in the order they are to be written, and an empty list when the key is unknown. Media
 * keys take a separate path by type and state. The sweeps near the end tie the translation to the
 * keys the keyboard announces and to the lookup from evdev codes back to Mac key codes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <string>

#include "KeyTable.h"
#include "quorelle/config/KeyModifier.h"
#include "quorelle/config/NamedKey.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In the evdev protocol a key event's value is 1 for a press and 0 for a release.
EvdevKeyEvent press(unsigned int code) {
    return {code, 1};
}

EvdevKeyEvent release(unsigned int code) {
    return {code, 0};
}

// With V the command flag becomes Control, while with other keys, such as S, it becomes the Super
// key. Going down the modifier comes first; coming up it comes last, so that the V is never seen
// without it.
TEST(KeyTableTest, PasteIsControlVWithTheControlAroundTheKey) {
    EXPECT_THAT(KeyTable::translate(KeyEvent{kVKeyCode, true, kCommandFlag}),
                ElementsAre(press(KEY_LEFTCTRL), press(KEY_V)));
    EXPECT_THAT(KeyTable::translate(KeyEvent{kVKeyCode, false, kCommandFlag}),
                ElementsAre(release(KEY_V), release(KEY_LEFTCTRL)));
}

TEST(KeyTableTest, TerminalPastesAreControlShiftVAndShiftInsert) {
    // The press order is fixed and does not follow from how the flags are combined: Shift goes
    // down before Control.
    EXPECT_THAT(KeyTable::translate(KeyEvent{kVKeyCode, true, kControlFlag | kShiftFlag}),
                ElementsAre(press(KEY_LEFTSHIFT), press(KEY_LEFTCTRL), press(KEY_V)));
    EXPECT_THAT(KeyTable::translate(KeyEvent{kInsertKeyCode, true, kShiftFlag}),
                ElementsAre(press(KEY_LEFTSHIFT), press(KEY_INSERT)));
    EXPECT_THAT(KeyTable::translate(KeyEvent{kInsertKeyCode, false, kShiftFlag}),
                ElementsAre(release(KEY_INSERT), release(KEY_LEFTSHIFT)));
    EXPECT_THAT(KeyTable::producibleKeys(), testing::Contains(KEY_INSERT));
}

// The command key by itself becomes Alt. The Tab events carry the command flag too, but must add
// no modifier of their own: Alt is already down, and releasing it with the Tab would close the
// switcher. So four events go in and exactly four come out.
TEST(KeyTableTest, AppSwitcherHoldsAltAcrossTheTabUntilTheCommandKeyIsReleased) {
    const KeyEvent sequence[] = {
        {kCommandKeyCode, true, kCommandFlag},
        {kTabKeyCode, true, kCommandFlag},
        {kTabKeyCode, false, kCommandFlag},
        {kCommandKeyCode, false, std::nullopt},
    };
    std::vector<EvdevKeyEvent> written;
    for (const KeyEvent& event : sequence) {
        const auto translated = KeyTable::translate(event);
        written.insert(written.end(), translated.begin(), translated.end());
    }
    EXPECT_THAT(written, ElementsAre(press(KEY_LEFTALT), press(KEY_TAB), release(KEY_TAB),
                                     release(KEY_LEFTALT)));
}

struct MediaCase {
    std::int32_t keyType;
    unsigned int evdevCode;
};

class MediaKeyTest : public ::testing::TestWithParam<MediaCase> {};

// A media key carries no modifiers, so each state gives a single event.
TEST_P(MediaKeyTest, DownAndUpPressAndReleaseTheMediaKey) {
    const MediaCase media = GetParam();
    EXPECT_THAT(KeyTable::translate(MediaKeyEvent{media.keyType, kMediaKeyDown}),
                ElementsAre(press(media.evdevCode)));
    EXPECT_THAT(KeyTable::translate(MediaKeyEvent{media.keyType, kMediaKeyUp}),
                ElementsAre(release(media.evdevCode)));
}

// Type 0 is a real key, volume up, so zero cannot stand for a missing type.
INSTANTIATE_TEST_SUITE_P(AllMediaCommands, MediaKeyTest,
                         ::testing::Values(MediaCase{16, KEY_PLAYPAUSE},
                                           MediaCase{17, KEY_NEXTSONG},
                                           MediaCase{18, KEY_PREVIOUSSONG}, MediaCase{7, KEY_MUTE},
                                           MediaCase{0, KEY_VOLUMEUP},
                                           MediaCase{1, KEY_VOLUMEDOWN}));

TEST(KeyTableTest, UnknownMediaTypeOrStateTranslatesToNothing) {
    // Type 2 lies between known types but has no key of its own.
    EXPECT_THAT(KeyTable::translate(MediaKeyEvent{2, kMediaKeyDown}), IsEmpty());
    // Type 16 is known, but state 0 is neither down nor up.
    EXPECT_THAT(KeyTable::translate(MediaKeyEvent{16, 0}), IsEmpty());
}

struct ShortcutCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    std::uint16_t macKeyCode;
    std::uint64_t flags;
    // The modifiers in the order they go down, then the key itself. The expected release is this
    // list reversed.
    std::vector<unsigned int> pressOrder;
};

class ShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

// Modifiers go down before the key and come up after it, in reverse order.
TEST_P(ShortcutTest, FlagsBecomeModifiersAroundTheKey) {
    const ShortcutCase& shortcut = GetParam();
    std::vector<EvdevKeyEvent> expectedDown;
    for (const unsigned int code : shortcut.pressOrder) {
        expectedDown.push_back(press(code));
    }
    std::vector<EvdevKeyEvent> expectedUp;
    // SuperSpace, for example, goes down as Meta, Space and must come up as Space, Meta.
    for (auto code = shortcut.pressOrder.rbegin(); code != shortcut.pressOrder.rend(); ++code) {
        expectedUp.push_back(release(*code));
    }
    EXPECT_EQ(KeyTable::translate(KeyEvent{shortcut.macKeyCode, true, shortcut.flags}),
              expectedDown);
    EXPECT_EQ(KeyTable::translate(KeyEvent{shortcut.macKeyCode, false, shortcut.flags}),
              expectedUp);
}

// Together the cases fix the modifier order as Shift, Control, Alt, Super. Key code 0 is a real
// key, the A. When paste carries the control flag as well, both flags mean the same Control key,
// which must be pressed only once.
INSTANTIATE_TEST_SUITE_P(
    DesktopShortcuts, ShortcutTest,
    ::testing::Values(ShortcutCase{"SuperSpace", 49, kCommandFlag, {KEY_LEFTMETA, KEY_SPACE}},
                      ShortcutCase{"SuperS", 1, kCommandFlag, {KEY_LEFTMETA, KEY_S}},
                      ShortcutCase{"AltF2", 120, kOptionFlag, {KEY_LEFTALT, KEY_F2}},
                      ShortcutCase{"BareA", 0, 0, {KEY_A}},
                      ShortcutCase{
                          "AllFourModifiers",
                          49,
                          kShiftFlag | kControlFlag | kOptionFlag | kCommandFlag,
                          {KEY_LEFTSHIFT, KEY_LEFTCTRL, KEY_LEFTALT, KEY_LEFTMETA, KEY_SPACE}},
                      ShortcutCase{"ShiftPasteKeepsShift",
                                   kVKeyCode,
                                   kShiftFlag | kCommandFlag,
                                   {KEY_LEFTSHIFT, KEY_LEFTCTRL, KEY_V}},
                      ShortcutCase{"PasteWithControlPressesControlOnce",
                                   kVKeyCode,
                                   kControlFlag | kCommandFlag,
                                   {KEY_LEFTCTRL, KEY_V}},
                      ShortcutCase{"UnknownFlagBitsAreIgnored", 49, 0x1, {KEY_SPACE}}),
    [](const ::testing::TestParamInfo<ShortcutCase>& param) { return param.param.name; });

// Missing flags must act like flags of zero, as in the BareA case.
TEST(KeyTableTest, KeyWithoutFlagsPressesNoModifier) {
    EXPECT_THAT(KeyTable::translate(KeyEvent{49, true, std::nullopt}),
                ElementsAre(press(KEY_SPACE)));
}

// The modifiers must be dropped along with the key, or an unknown key would still press Super or
// Shift alone.
TEST(KeyTableTest, UnknownKeyCodeTranslatesToNothingEvenWithModifiers) {
    EXPECT_THAT(KeyTable::translate(KeyEvent{10, true, kCommandFlag}), IsEmpty());
    EXPECT_THAT(KeyTable::translate(KeyEvent{200, false, kShiftFlag}), IsEmpty());
}

// The virtual keyboard only delivers keys it announced.
TEST(KeyTableTest, EveryTranslatedKeyIsAmongTheProducibleKeys) {
    const std::vector<unsigned int> producible = KeyTable::producibleKeys();
    // Compares the code alone; whether the event is a press or a release does not matter here.
    const auto isProducible = [&producible](const EvdevKeyEvent& event) {
        return std::find(producible.begin(), producible.end(), event.code) != producible.end();
    };
    // With all flags set, the modifier keys are checked along with each key.
    const std::uint64_t allFlags = kShiftFlag | kControlFlag | kOptionFlag | kCommandFlag;
    // Codes without a translation give an empty list and pass unchecked. The counter is wider than
    // eight bits, so it can reach 256 and end the loop.
    for (std::uint16_t keyCode = 0; keyCode < 256; ++keyCode) {
        for (const EvdevKeyEvent& event : KeyTable::translate(KeyEvent{keyCode, true, allFlags})) {
            EXPECT_TRUE(isProducible(event)) << "key code " << keyCode;
        }
    }
    // Runs past 18, the highest media type tested above.
    for (std::int32_t keyType = 0; keyType < 32; ++keyType) {
        for (const EvdevKeyEvent& event :
             KeyTable::translate(MediaKeyEvent{keyType, kMediaKeyDown})) {
            EXPECT_TRUE(isProducible(event)) << "media key type " << keyType;
        }
    }
}

// A key combination is stored by the kernel's names and pressed by their codes, so each name
// must be the kernel's name of that code, and the keyboard must have announced the key.
TEST(KeyTableTest, EveryKeyOfACombinationIsProducibleUnderItsKernelName) {
    const std::vector<unsigned int> producible = KeyTable::producibleKeys();
    const auto check = [&producible](std::string_view name, unsigned int code) {
        // libevdev returns -1 for a name it does not know, which no key code equals. The name is
        // copied into a string because a string_view need not end in a null character, which the C
        // function relies on.
        EXPECT_EQ(libevdev_event_code_from_name(EV_KEY, std::string(name).c_str()),
                  static_cast<int>(code))
            << name;
        EXPECT_NE(std::find(producible.begin(), producible.end(), code), producible.end()) << name;
    };
    for (const NamedKey& key : namedKeys()) {
        check(key.evdevName, key.evdevCode);
    }
    // Modifiers are stored by name as well, so they must pass the same check as the keys.
    for (const KeyModifier modifier : allKeyModifiers) {
        check(evdevName(modifier), evdevCode(modifier));
    }
}

// Reading a desktop shortcut back into the core's key codes must give the key that presses
// the same evdev key again.
TEST(KeyTableTest, MacKeyCodeIsTheInverseOfTheKeyTranslation) {
    // Counts the keys that were compared, so that a translation that returns nothing for every
    // code cannot pass.
    int translatedKeys = 0;
    for (std::uint16_t keyCode = 0; keyCode < 256; ++keyCode) {
        // Without flags no modifier is added, so the list holds the key alone.
        const auto translated = KeyTable::translate(KeyEvent{keyCode, true, std::nullopt});
        if (translated.empty()) {
            continue;
        }
        ++translatedKeys;
        // Makes sure there is exactly one event, a press, before the first is read.
        ASSERT_THAT(translated, ElementsAre(::testing::Field(&EvdevKeyEvent::value, 1)));
        // This also demands that no two key codes share an evdev key: the lookup returns only one
        // of them, and the other would fail here.
        EXPECT_EQ(KeyTable::macKeyCode(translated.front().code), keyCode);
    }
    EXPECT_GT(translatedKeys, 0);
}

// Super is pressed only for a flag and play/pause only for a media event, so neither has a Mac key
// code. The answer must be empty and not 0, which is the code of the A key.
TEST(KeyTableTest, MacKeyCodeOfAKeyOutsideTheTableIsNothing) {
    for (const unsigned int evdevCode : {KEY_LEFTMETA, KEY_PLAYPAUSE, KEY_F13, KEY_RESERVED}) {
        EXPECT_EQ(KeyTable::macKeyCode(evdevCode), std::nullopt) << "evdev code " << evdevCode;
    }
}

}  // namespace
}  // namespace quorelle
