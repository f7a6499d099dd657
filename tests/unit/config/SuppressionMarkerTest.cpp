/*
 * Runs SuppressionMarker's set, exists and clear against a folder two levels below a temporary
 * directory that does not exist at first. The results of set and clear convert to true on failure,
 * so EXPECT_FALSE on them means success, whereas exists answers the question directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "quorelle/config/SuppressionMarker.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

class SuppressionMarkerTest : public testing::Test {
  protected:
    // Members are initialised in declaration order, and both paths below are built from the one
    // before them, so this order must stay.
    test::TemporaryDirectory home;
    fs::path sharedFolder = home.path() / "share" / "Quorelle";
    fs::path marker = sharedFolder / "suppress-actions";

    // Listing the whole folder also reveals leftovers beside the marker. The iterator throws if
    // the folder is missing, so call this after a successful set.
    std::vector<fs::path> sharedFolderContents() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(sharedFolder)) {
            names.push_back(entry.path().filename());
        }
        return names;
    }
};

TEST_F(SuppressionMarkerTest, SetCreatesTheFolderAndAnEmptyMarker) {
    EXPECT_FALSE(SuppressionMarker::exists(sharedFolder));

    EXPECT_FALSE(SuppressionMarker::set(sharedFolder));

    EXPECT_TRUE(SuppressionMarker::exists(sharedFolder));
    EXPECT_TRUE(fs::is_regular_file(marker));
    EXPECT_EQ(fs::file_size(marker), 0u);
    EXPECT_EQ(sharedFolderContents(), std::vector<fs::path>{"suppress-actions"});
}

TEST_F(SuppressionMarkerTest, SetReplacesAnExistingMarker) {
    ASSERT_FALSE(SuppressionMarker::set(sharedFolder));
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // set runs again.
    std::ofstream(marker) << "left by someone else";

    EXPECT_FALSE(SuppressionMarker::set(sharedFolder));

    EXPECT_EQ(fs::file_size(marker), 0u);
    EXPECT_EQ(sharedFolderContents(), std::vector<fs::path>{"suppress-actions"});
}

TEST_F(SuppressionMarkerTest, ClearRemovesTheMarkerAndAbsenceIsNoError) {
    ASSERT_FALSE(SuppressionMarker::set(sharedFolder));

    EXPECT_FALSE(SuppressionMarker::clear(sharedFolder));
    EXPECT_FALSE(SuppressionMarker::exists(sharedFolder));
    EXPECT_TRUE(sharedFolderContents().empty());

    EXPECT_FALSE(SuppressionMarker::clear(sharedFolder)) << "no marker";
    EXPECT_FALSE(SuppressionMarker::clear(home.path() / "missing")) << "no shared folder";
}

TEST_F(SuppressionMarkerTest, SetReportsAFolderThatCannotBeCreated) {
    // With a regular file named "share" in the way, the folder below it cannot be created, and set
    // has to report that.
    std::ofstream(home.path() / "share") << "a file where a folder should be";

    EXPECT_TRUE(SuppressionMarker::set(sharedFolder));
    EXPECT_FALSE(SuppressionMarker::exists(sharedFolder));
}

}  // namespace
}  // namespace quorelle
