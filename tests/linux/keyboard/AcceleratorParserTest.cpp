/*
 * Checks how accelerator strings such as "<Super>s" become a macOS key code with modifier flags.
 * Each row is one string with its expected shortcut, or nothing where the parser must refuse the
 * whole string.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AcceleratorParser.h"
#include "SystemShortcutPrinter.h"
#include "quorelle/ports/KeyEventPoster.h"

namespace quorelle {
namespace {

struct AcceleratorCase {
    const char* name;
    const char* accelerator;
    std::optional<SystemShortcut> expected;
};

class AcceleratorParserTest : public ::testing::TestWithParam<AcceleratorCase> {};

TEST_P(AcceleratorParserTest, ParsesToTheKeyAndFlagsTheVirtualKeyboardPresses) {
    EXPECT_EQ(AcceleratorParser::parse(GetParam().accelerator), GetParam().expected);
}

// In "<Primary><Alt>space", Primary gives the Control flag, Alt the Option flag, and space key
// code 49. Flags are a bit mask, so a repeated <Super> adds nothing. One unknown part or any text
// after the key spoils the whole string; nothing is returned for the part that was understood. Tab
// is refused only with Super: with Alt it remains an ordinary shortcut, key code 48 with the
// Option flag. A key without modifiers is valid and has flags 0.
INSTANTIATE_TEST_SUITE_P(
    Accelerators, AcceleratorParserTest,
    ::testing::Values(
        AcceleratorCase{"SuperLetter", "<Super>s", SystemShortcut{1, kCommandFlag}},
        AcceleratorCase{"PrimaryAltSpace", "<Primary><Alt>space",
                        SystemShortcut{49, kControlFlag | kOptionFlag}},
        AcceleratorCase{"ShiftControlFunctionKey", "<Shift><Control>F1",
                        SystemShortcut{122, kShiftFlag | kControlFlag}},
        AcceleratorCase{"SuperReturn", "<Super>Return", SystemShortcut{36, kCommandFlag}},
        AcceleratorCase{"NamesIgnoreCase", "<SUPER><shift>S",
                        SystemShortcut{1, kShiftFlag | kCommandFlag}},
        AcceleratorCase{"ModifierAliases", "<Ctrl><Mod1>Left",
                        SystemShortcut{123, kControlFlag | kOptionFlag}},
        AcceleratorCase{"MetaIsAlt", "<Meta>Escape", SystemShortcut{53, kOptionFlag}},
        AcceleratorCase{"RepeatedModifier", "<Super><Super>7", SystemShortcut{26, kCommandFlag}},
        AcceleratorCase{"BareKey", "F12", SystemShortcut{111, 0}},
        AcceleratorCase{"AltTabKeepsItsAlt", "<Alt>Tab", SystemShortcut{48, kOptionFlag}},
        AcceleratorCase{"Empty", "", std::nullopt},
        AcceleratorCase{"Disabled", "disabled", std::nullopt},
        AcceleratorCase{"ModifierWithoutKey", "<Super>", std::nullopt},
        AcceleratorCase{"UnclosedModifier", "<Supers", std::nullopt},
        AcceleratorCase{"UnknownModifier", "<Hyper>s", std::nullopt},
        AcceleratorCase{"UnknownKey", "<Super>Page_Up", std::nullopt},
        AcceleratorCase{"TrailingText", "<Super>s <Alt>", std::nullopt},
        // The key table turns these into paste and the application switcher.
        AcceleratorCase{"SuperV", "<Super>v", std::nullopt},
        AcceleratorCase{"SuperTab", "<Super>Tab", std::nullopt}),
    [](const ::testing::TestParamInfo<AcceleratorCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quorelle
