/*
 * Checks two small pieces of platform information: the major version number taken from an
 * os-release document, and an install id kept in a file. The version cases run through one
 * parameterized test on plain text, while the tests that need files work inside a temporary folder
 * of their own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "quorelle/analytics/InstallId.h"
#include "quorelle/analytics/OsRelease.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

struct OsReleaseCase {
    const char* document;
    std::int64_t major;
};

class OsMajorVersionTest : public testing::TestWithParam<OsReleaseCase> {};

TEST_P(OsMajorVersionTest, ReadsTheLeadingNumberOfVersionId) {
    EXPECT_EQ(osMajorVersion(GetParam().document), GetParam().major);
}

// Quotes of either kind may surround the value and the number ends at the dot, so "24.04" gives
// 24. An empty value, a longer key such as MY_VERSION_ID and a number too large for 64 bits all
// give 0.
INSTANTIATE_TEST_SUITE_P(
    Documents, OsMajorVersionTest,
    testing::Values(OsReleaseCase{"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n", 12},
                    OsReleaseCase{"ID=ubuntu\nVERSION_ID=\"24.04\"", 24},
                    OsReleaseCase{"VERSION_ID=39\n", 39},
                    OsReleaseCase{"ID=fedora\nVERSION_ID='40'\n", 40},
                    // Rolling releases and testing have no version.
                    OsReleaseCase{"NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", 0},
                    OsReleaseCase{"VERSION_ID=\"\"\n", 0}, OsReleaseCase{"MY_VERSION_ID=7\n", 0},
                    OsReleaseCase{"VERSION_ID=99999999999999999999999\n", 0},
                    OsReleaseCase{"", 0}));

TEST(OsMajorVersionFileTest, AMissingFileIsVersionZero) {
    const test::TemporaryDirectory folder;
    EXPECT_EQ(osMajorVersionFromFile(folder.path() / "os-release"), 0);
}

TEST(InstallIdTest, MadeOnceAndKeptAcrossLaunchesButRemadeWhenDamaged) {
    const test::TemporaryDirectory folder;
    // Nothing here creates the "data" folder, so the first load has to make it before it can store
    // the id.
    const auto file = folder.path() / "data" / "analytics-install-id";

    const Uuid first = loadOrCreateInstallId(file);
    EXPECT_EQ(loadOrCreateInstallId(file), first);

    std::ofstream(file) << "not an id";
    const Uuid remade = loadOrCreateInstallId(file);
    EXPECT_NE(remade, first);
    EXPECT_EQ(loadOrCreateInstallId(file), remade);
}

}  // namespace
}  // namespace quorelle
