/*
 * Checks how version texts are parsed and ordered: number by number, with a pre-release suffix
 * placing a version before the plain release.
 */
#include <gtest/gtest.h>

#include "quorelle/update/SoftwareVersion.h"

namespace quorelle {
namespace {

struct OrderCase {
    const char* older;
    const char* newer;
};

// Parts compare as numbers, so 1.10 follows 1.9 and a02 comes before a3. The dotted numbers decide
// before the suffix does: 2.0.1b1 is newer than 2.0b1. A suffix without a number comes before the
// same suffix with one.
TEST(SoftwareVersionTest, OrdersVersionsAsReleasesAreNumbered) {
    const OrderCase cases[] = {
        {"1.9", "1.10"},       {"1.2", "1.2.1"},        {"0.9.9", "1.0"},     {"2.0b3", "2.0"},
        {"2.0-beta.1", "2.0"}, {"2.0b9", "2.0b10"},     {"2.0b1", "2.0.1b1"}, {"2.0rc", "2.0rc1"},
        {"1.0a02", "1.0a3"},   {"2.0beta", "2.0beta1"}, {"9", "10"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.older) + " < " + c.newer);
        const auto older = SoftwareVersion::parse(c.older);
        const auto newer = SoftwareVersion::parse(c.newer);
        ASSERT_TRUE(older && newer);

        EXPECT_LT(*older, *newer);
        EXPECT_GT(*newer, *older);
        EXPECT_NE(*older, *newer);
    }
}

TEST(SoftwareVersionTest, MissingPartsCountAsZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.2", "1.2.0"}, {"1", "1.0.0"}, {"1.02", "1.2"}, {"2.0b1", "2.0.0b1"}};
    for (const auto& [left, right] : cases) {
        SCOPED_TRACE(std::string(left) + " == " + right);
        EXPECT_EQ(*SoftwareVersion::parse(left), *SoftwareVersion::parse(right));
    }
}

// A version must start with a digit, so a leading space or "v" is not skipped. The last text has
// 23 digits, more than 64 bits can hold, and is refused rather than wrapped round.
TEST(SoftwareVersionTest, TextThatIsNoVersionIsRejected) {
    for (const char* text : {"", "v1.2", " 1.2", "beta", ".5", "99999999999999999999999.1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SoftwareVersion::parse(text).has_value());
    }
}

}  // namespace
}  // namespace quorelle
