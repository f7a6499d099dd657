#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UinputAccessibilityTrust.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

class UinputAccessibilityTrustTest : public ::testing::Test {
  protected:
    test::TemporaryDirectory folder_;
    std::filesystem::path device_ = folder_.path() / "uinput";
};

TEST_F(UinputAccessibilityTrustTest, MissingDeviceIsNotTrusted) {
    UinputAccessibilityTrust trust{nullptr, device_.string()};
    EXPECT_FALSE(trust.isTrusted());
}

TEST_F(UinputAccessibilityTrustTest, WritableDeviceIsTrustedAndAskedAfreshEachTime) {
    UinputAccessibilityTrust trust{nullptr, device_.string()};
    EXPECT_FALSE(trust.isTrusted());
    std::ofstream{device_};
    EXPECT_TRUE(trust.isTrusted());
}

TEST_F(UinputAccessibilityTrustTest, RequestShowsThePrompt) {
    int prompts = 0;
    UinputAccessibilityTrust trust{[&prompts] { ++prompts; }, device_.string()};
    trust.requestWithPrompt();
    EXPECT_EQ(prompts, 1);
}

}  // namespace
}  // namespace quorelle
