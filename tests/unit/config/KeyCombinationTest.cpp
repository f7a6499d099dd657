/*
 * Checks the key table, the modifier lookups and the combinations built from them against literal
 * names, codes and texts. The text and reservation tests get their combinations from
 * combination(), which turns a modifier set and an evdev name into a KeyCombination. Refused keys
 * are tried on make() directly, because the helper reports a refusal as a failure. The tests share
 * no state, so they can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "quorelle/config/KeyCombination.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;

// A key that make() refuses is reported with its name, and Escape stands in for it so that the
// caller's loop goes on to its later rows. The argument of value_or is evaluated even when it is
// not needed, so KEY_ESC itself has to be a key that make() accepts.
KeyCombination combination(KeyModifierSet modifiers, std::string_view key) {
    const auto made = KeyCombination::make(modifiers, key);
    EXPECT_TRUE(made) << key;
    return made.value_or(*KeyCombination::make({}, "KEY_ESC"));
}

// The document and the virtual keyboard rely on one entry per key: no name or code twice, no
// modifier among them, and every one with a legend to show.
TEST(KeyCombinationTest, NamedKeysAreDistinctKeysThatAreNoModifiers) {
    std::set<std::string_view> names;
    // Starting at 0 with a strict comparison rules out code 0 as well as repeated and misplaced
    // codes. Names follow no such order, hence the set for them.
    unsigned int previousCode = 0;
    for (const NamedKey& key : namedKeys()) {
        SCOPED_TRACE(key.evdevName);
        EXPECT_GT(key.evdevCode, previousCode) << "ordered by code, each once";
        previousCode = key.evdevCode;
        EXPECT_TRUE(names.insert(key.evdevName).second);
        EXPECT_TRUE(key.evdevName.starts_with("KEY_"));
        EXPECT_FALSE(key.displayTitle.empty());
        EXPECT_FALSE(keyModifierOfKey(key.evdevCode));
        // Compared by address: both lookups must return the table's own entry, not an equal copy.
        // That is why the loop takes its entries by reference.
        EXPECT_EQ(namedKeyWithCode(key.evdevCode), &key);
        EXPECT_EQ(namedKeyWithName(key.evdevName), &key);
    }
}

TEST(KeyCombinationTest, OnlyNamedKeysMakeACombination) {
    EXPECT_EQ(KeyCombination::make({KeyModifier::control}, 17),
              KeyCombination::make({KeyModifier::control}, "KEY_W"));
    // 29, 54, 97, 125 and 126 are modifier keys, as the last test's table shows. The largest
    // 32-bit value checks that a code far beyond the keys is refused like any other.
    for (const unsigned int code : {0U, 29U, 54U, 58U, 97U, 113U, 125U, 126U, 240U, 0xFFFFFFFFU}) {
        EXPECT_FALSE(KeyCombination::make({}, code)) << code;
    }
    // Names match exactly: "KEY_w" differs in case, and "W" is the legend of KEY_W, not its evdev
    // name.
    for (const std::string_view name : {"KEY_LEFTCTRL", "KEY_CAPSLOCK", "KEY_w", "W", ""}) {
        EXPECT_FALSE(KeyCombination::make({}, name)) << name;
    }
}

// The second row lists its modifiers backwards, so the text must follow a fixed order and not that
// of the list. A legend is joined on unchanged even when it holds the separator, as in "Shift+Num
// +", so the text cannot simply be split at each plus sign.
TEST(KeyCombinationTest, ModifiersAreNamedInTheirOrderBeforeTheKey) {
    const struct {
        KeyModifierSet modifiers;
        std::string_view key;
        std::string text;
    } cases[] = {
        {{KeyModifier::control}, "KEY_W", "Ctrl+W"},
        {{KeyModifier::super, KeyModifier::shift, KeyModifier::alt, KeyModifier::control},
         "KEY_BACKSLASH",
         "Ctrl+Alt+Shift+Super+\\"},
        {{KeyModifier::super}, "KEY_PAGEUP", "Super+Page Up"},
        {{}, "KEY_F11", "F11"},
        {{KeyModifier::control}, "KEY_EQUAL", "Ctrl+="},
        {{KeyModifier::shift}, "KEY_KPPLUS", "Shift+Num +"},
    };
    for (const auto& [modifiers, key, text] : cases) {
        EXPECT_EQ(combination(modifiers, key).text(), text);
    }
    EXPECT_THAT(combination({KeyModifier::shift, KeyModifier::control}, "KEY_T").keyTitles(),
                ElementsAre("Ctrl", "Shift", "T"));
}

// Control and Alt must both be held, and further modifiers do not free the combination. F10, F11
// and F12 have rows of their own because evdev codes run from 59 to 68 for F1 to F10 but jump to
// 87 and 88 for the last two.
TEST(KeyCombinationTest, TheSystemKeepsItsOwnCombinationsWhateverElseIsHeld) {
    const KeyModifierSet controlAlt{KeyModifier::control, KeyModifier::alt};
    const KeyModifierSet everything{KeyModifier::control, KeyModifier::alt, KeyModifier::shift,
                                    KeyModifier::super};
    const struct {
        KeyModifierSet modifiers;
        std::string_view key;
        bool isKept;
    } cases[] = {
        {controlAlt, "KEY_DELETE", true},
        {everything, "KEY_DELETE", true},
        {controlAlt, "KEY_KPDOT", true},
        {controlAlt, "KEY_F1", true},
        {controlAlt, "KEY_F10", true},
        {controlAlt, "KEY_F11", true},
        {controlAlt, "KEY_F12", true},
        {{KeyModifier::control, KeyModifier::alt, KeyModifier::shift}, "KEY_F2", true},
        {controlAlt, "KEY_BACKSPACE", true},
        {controlAlt, "KEY_T", false},
        {controlAlt, "KEY_ESC", false},
        {controlAlt, "KEY_KPENTER", false},
        {{KeyModifier::control}, "KEY_DELETE", false},
        {{KeyModifier::alt}, "KEY_F4", false},
        {{KeyModifier::control, KeyModifier::shift}, "KEY_F1", false},
        {{}, "KEY_DELETE", false},
    };
    for (const auto& [modifiers, key, isKept] : cases) {
        const KeyCombination pressed = combination(modifiers, key);
        const auto reason = systemReservation(pressed);
        EXPECT_EQ(reason.has_value(), isKept) << pressed.text();
        // A failed EXPECT does not end the test, so the reason is looked into only if there is
        // one.
        if (reason) {
            EXPECT_TRUE(reason->starts_with("Ctrl+Alt+")) << *reason;
        }
    }
}

// Going from code to modifier and back turns a right key into its left one: 97 gives control, and
// control gives 29.
TEST(KeyCombinationTest, ModifiersAreTheirLeftKeysByNameAndEitherKeyByCode) {
    const struct {
        KeyModifier modifier;
        std::string_view name;
        std::string_view title;
        unsigned int left;
        unsigned int right;
    } cases[] = {
        {KeyModifier::control, "KEY_LEFTCTRL", "Ctrl", 29, 97},
        {KeyModifier::alt, "KEY_LEFTALT", "Alt", 56, 100},
        {KeyModifier::shift, "KEY_LEFTSHIFT", "Shift", 42, 54},
        {KeyModifier::super, "KEY_LEFTMETA", "Super", 125, 126},
    };
    for (const auto& [modifier, name, title, left, right] : cases) {
        EXPECT_EQ(evdevName(modifier), name);
        EXPECT_EQ(displayTitle(modifier), title);
        EXPECT_EQ(evdevCode(modifier), left);
        EXPECT_EQ(keyModifierFromEvdevName(name), modifier);
        EXPECT_EQ(keyModifierOfKey(left), modifier);
        EXPECT_EQ(keyModifierOfKey(right), modifier);
    }
    for (const std::string_view name : {"KEY_RIGHTCTRL", "KEY_LEFTCTRL ", "Ctrl", ""}) {
        EXPECT_FALSE(keyModifierFromEvdevName(name)) << name;
    }
}

}  // namespace
}  // namespace quorelle
