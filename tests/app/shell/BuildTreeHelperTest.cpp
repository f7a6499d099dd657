/*
 * Table test of buildTreeHelperFor, which returns the given helper path when the application's
 * executable lies inside the build folder and an empty path otherwise. The helper path is the same
 * for all cases, so only the two other paths decide.
 */
#include <gtest/gtest.h>

#include "BuildTreeHelper.h"

namespace quorelle {
namespace {

struct BuildTreeCase {
    const char* applicationExecutable;
    const char* buildFolder;
    bool usesBuildTreeHelper;
};

TEST(BuildTreeHelperTest, OnlyAnApplicationInsideTheBuildFolderUsesItsHelper) {
    const char* const helper = "/src/build/apps/helper/quorelle-helper";
    // A plain text comparison of prefixes would fail here: "/src/build2/..." begins with
    // "/src/build", and "/src/build/../installed" does too, although it leads to /src/installed.
    const BuildTreeCase cases[] = {
        {"/src/build/apps/quorelle/shell/quorelle", "/src/build", true},
        {"/src/build/apps/quorelle/shell/quorelle", "/src/build/", true},
        {"/usr/bin/quorelle", "/src/build", false},
        // Neighbours and look-alikes of the build folder.
        {"/src/build2/apps/quorelle/shell/quorelle", "/src/build", false},
        {"/src/build/../installed/bin/quorelle", "/src/build", false},
        {"/src/build", "/src/build", false},
        {"/src", "/src/build", false},
        // Without absolute paths nothing can be told.
        {"build/apps/quorelle/shell/quorelle", "build", false},
        {"", "/src/build", false},
        {"/src/build/apps/quorelle/shell/quorelle", "", false},
    };
    for (const BuildTreeCase& c : cases) {
        SCOPED_TRACE(std::string(c.applicationExecutable) + " in " + c.buildFolder);
        EXPECT_EQ(buildTreeHelperFor(c.applicationExecutable, c.buildFolder, helper),
                  c.usesBuildTreeHelper ? std::filesystem::path(helper) : std::filesystem::path());
    }
}

}  // namespace
}  // namespace quorelle
