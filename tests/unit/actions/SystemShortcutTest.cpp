/*
 * Checks how a keyboard shortcut is read out of the system's hot key preferences, a tree of
 * loosely typed values. Each table row pairs such a tree with the shortcut it must give, or with
 * nothing when the entry is absent, disabled or malformed. The last test covers the readers that
 * turn one preference value into a boolean or an integer.
 */
#include <gtest/gtest.h>

#include "DispatcherFixture.h"
#include "quorelle/actions/SystemShortcut.h"

namespace quorelle::test {
namespace {

using List = PreferenceValue::List;
using Dictionary = PreferenceValue::Dictionary;

// Fixes the type to std::int64_t, so that a literal such as 49 cannot be taken for a boolean or a
// double.
PreferenceValue integer(std::int64_t value) {
    return value;
}

struct ShortcutCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    PreferenceValue hotKeys;
    // Empty when the preferences give no usable shortcut.
    std::optional<SystemShortcut> expected;
};

class SystemShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(SystemShortcutTest, ReadsEntry64) {
    EXPECT_EQ(systemShortcut(GetParam().hotKeys, kShowSearchHotKeyIdentifier), GetParam().expected);
}

// The result takes its key code from the second parameter and its modifier mask from the third,
// here 49 and 0x100000. The first does not reach it.
const List kCommandSpace{integer(32), integer(49), integer(0x100000)};

// Numbers may arrive as integers or doubles: 1048576.0 reads as 0x100000. From the mask 0x980000
// the bit 0x800000 is dropped, leaving 0x180000. A key code of 70000 gives nothing rather than
// being cut down to 16 bits as 4464, and 1e300 must be refused before any conversion, since C++
// leaves turning such a double into an integer undefined. Text is not parsed, neither "1" as
// enabled nor "49" as a key code.
INSTANTIATE_TEST_SUITE_P(
    Preferences, SystemShortcutTest,
    ::testing::Values(
        ShortcutCase{"enabled", commandSpaceSearchShortcut(), SystemShortcut{49, 0x100000}},
        ShortcutCase{"disabled", hotKeysWithSearchEntry(hotKeyEntry(false, kCommandSpace)),
                     std::nullopt},
        ShortcutCase{"enabledMissing",
                     hotKeysWithSearchEntry(Dictionary{
                         {"value", Dictionary{{"parameters", kCommandSpace}}}}),
                     std::nullopt},
        ShortcutCase{"enabledAsNumber",
                     hotKeysWithSearchEntry(hotKeyEntry(integer(1), kCommandSpace)),
                     SystemShortcut{49, 0x100000}},
        ShortcutCase{"enabledAsZero",
                     hotKeysWithSearchEntry(hotKeyEntry(integer(0), kCommandSpace)), std::nullopt},
        ShortcutCase{"enabledAsText",
                     hotKeysWithSearchEntry(hotKeyEntry(std::string("1"), kCommandSpace)),
                     std::nullopt},
        ShortcutCase{"entryMissing",
                     PreferenceValue(Dictionary{{"65", hotKeyEntry(true, kCommandSpace)}}),
                     std::nullopt},
        ShortcutCase{"notADictionary", PreferenceValue(List{hotKeyEntry(true, kCommandSpace)}),
                     std::nullopt},
        ShortcutCase{"absent", PreferenceValue(), std::nullopt},
        ShortcutCase{"twoParameters",
                     hotKeysWithSearchEntry(hotKeyEntry(true, {integer(32), integer(49)})),
                     std::nullopt},
        ShortcutCase{"functionKeyBitDropped",
                     hotKeysWithSearchEntry(hotKeyEntry(true, {integer(65535), integer(49),
                                                               integer(0x800000 | 0x180000)})),
                     SystemShortcut{49, 0x180000}},
        ShortcutCase{"numbersAsDoubles",
                     hotKeysWithSearchEntry(hotKeyEntry(true, {integer(32), 49.0, 1048576.0})),
                     SystemShortcut{49, 0x100000}},
        ShortcutCase{"keyCodeAsText",
                     hotKeysWithSearchEntry(hotKeyEntry(true, {integer(32), std::string("49"),
                                                               integer(0x100000)})),
                     std::nullopt},
        ShortcutCase{"keyCodeTooLarge",
                     hotKeysWithSearchEntry(hotKeyEntry(true, {integer(32), integer(70000),
                                                               integer(0x100000)})),
                     std::nullopt},
        ShortcutCase{
            "negativeMask",
            hotKeysWithSearchEntry(hotKeyEntry(true, {integer(32), integer(49), integer(-1)})),
            std::nullopt},
        ShortcutCase{"hugeDoubleKeyCode",
                     hotKeysWithSearchEntry(hotKeyEntry(true, {integer(32), 1e300, integer(0)})),
                     std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PreferenceReadersTest, NumbersReadAsBooleansAndIntegers) {
    EXPECT_EQ(boolValue(true), true);
    EXPECT_EQ(boolValue(integer(2)), true);
    EXPECT_EQ(boolValue(0.0), false);
    // Text and absent values give no answer instead of false, so callers can tell "off" from
    // "unreadable".
    EXPECT_EQ(boolValue(std::string("true")), std::nullopt);
    EXPECT_EQ(boolValue(PreferenceValue()), std::nullopt);

    EXPECT_EQ(intValue(integer(-7)), -7);
    // The fraction is cut off, not rounded: 49.9 gives 49.
    EXPECT_EQ(intValue(49.9), 49);
    EXPECT_EQ(intValue(PreferenceValue(List{})), std::nullopt);
}

}  // namespace
}  // namespace quorelle::test
