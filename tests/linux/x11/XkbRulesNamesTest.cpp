/*
 * Checks how the text of the XKB rules property is turned into layout identifiers, with no X
 * server involved. Each case pairs a raw property with the list expected from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XkbRulesNames.h"

namespace quorelle {
namespace {

using namespace std::string_literals;

struct RulesNamesCase {
    const char* name;
    // Fields separated by nulls, with layouts third and variants fourth. The literals need their s
    // suffix, since a plain C string would end at the first null.
    std::string property;
    std::vector<std::string> identifiers;
};

class LayoutIdentifiersTest : public testing::TestWithParam<RulesNamesCase> {};

TEST_P(LayoutIdentifiersTest, NamesOneLayoutPerGroup) {
    EXPECT_EQ(layoutIdentifiers(GetParam().property), GetParam().identifiers);
}

// A variant is added in parentheses by position, so "de,us" with "nodeadkeys" gives
// "de(nodeadkeys)" and "us". Of five layouts the fifth, "es", is dropped. Missing fields give an
// empty list or plain layouts, not an error.
INSTANTIATE_TEST_SUITE_P(
    Properties, LayoutIdentifiersTest,
    testing::Values(RulesNamesCase{"OneLayout", "evdev\0pc105\0us\0\0\0"s, {"us"}},
                    RulesNamesCase{"VariantsByPosition",
                                   "evdev\0pc105\0us,de,fr\0,nodeadkeys,\0grp:alt_shift_toggle\0"s,
                                   {"us", "de(nodeadkeys)", "fr"}},
                    RulesNamesCase{"FewerVariantsThanLayouts",
                                   "evdev\0pc105\0de,us\0nodeadkeys\0\0"s,
                                   {"de(nodeadkeys)", "us"}},
                    RulesNamesCase{"NoVariantsField", "evdev\0pc105\0us,de"s, {"us", "de"}},
                    RulesNamesCase{"LayoutsBeyondTheFourGroups",
                                   "evdev\0pc105\0us,de,fr,it,es\0\0\0"s,
                                   {"us", "de", "fr", "it"}},
                    RulesNamesCase{"NoLayouts", "evdev\0pc105\0\0\0\0"s, {}},
                    RulesNamesCase{"Truncated", "evdev\0pc105"s, {}},
                    RulesNamesCase{"Empty", ""s, {}}),
    [](const testing::TestParamInfo<RulesNamesCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace quorelle
