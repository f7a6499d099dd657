#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "UinputKeyPoster.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using ::testing::HasSubstr;

class UinputKeyPosterTest : public ::testing::Test {
  protected:
    // A plain file opens for writing but refuses the uinput requests.
    std::string notADevicePath() {
        std::ofstream{notADevice_};
        return notADevice_.string();
    }

    static void postEveryKindOfEvent(KeyEventPoster& poster) {
        poster.postKey({kVKeyCode, true, kCommandFlag});
        poster.postKey({kVKeyCode, false, kCommandFlag});
        poster.postKey({kCommandKeyCode, false, std::nullopt});
        poster.postMediaKey({16, kMediaKeyDown});
        poster.postMediaKey({16, kMediaKeyUp});
    }

  private:
    test::TemporaryDirectory folder_;
    std::filesystem::path notADevice_ = folder_.path() / "uinput";
};

TEST_F(UinputKeyPosterTest, MissingDeviceIsReportedOnceAndPostsNothing) {
    ::testing::internal::CaptureStderr();
    {
        UinputKeyPoster poster{"/nonexistent/uinput"};
        postEveryKindOfEvent(poster);
    }
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(output, HasSubstr("/nonexistent/uinput"));
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1);
}

TEST_F(UinputKeyPosterTest, FileThatIsNotUinputIsReportedAndLeftUntouched) {
    const std::string path = notADevicePath();
    ::testing::internal::CaptureStderr();
    {
        UinputKeyPoster poster{path};
        postEveryKindOfEvent(poster);
    }
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace quorelle
