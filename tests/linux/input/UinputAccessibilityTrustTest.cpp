#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptedKeyboards.h"
#include "UinputAccessibilityTrust.h"
#include "support/ManualClock.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

class UinputAccessibilityTrustTest : public ::testing::Test {
  protected:
    test::TemporaryDirectory folder_;
    // Initialized from folder_, so it must be declared after it. Nothing exists at this path until
    // a test creates it.
    fs::path node_ = folder_.path() / "uinput";
};

// Write permission on the path is not enough: the node must open the way the helper opens it.
TEST_F(UinputAccessibilityTrustTest, AskingProcessTrustsOnlyANodeThatOpensAndAsksAfresh) {
    UinputAccessibilityTrust trust{nullptr, node_.string()};
    EXPECT_FALSE(trust.isTrusted());
    fs::create_directory(node_);
    EXPECT_FALSE(trust.isTrusted());
    fs::remove(node_);
    std::ofstream{node_};
    EXPECT_FALSE(trust.isTrusted());
    fs::remove(node_);
    fs::create_symlink("/dev/null", node_);
    EXPECT_TRUE(trust.isTrusted());
    EXPECT_TRUE(trust.prepareInputSynthesis());
}

// In the helper a yes means the keys will be sent: preparing creates the keyboard, and the
// question alone creates none.
TEST_F(UinputAccessibilityTrustTest, PostingProcessIsTrustedExactlyWhenItHasItsKeyboard) {
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    test::RecordingLogger logger;
    test::ScriptedKeyboards keyboards;
    UinputKeyPoster keys{queue, logger, keyboards.creator()};
    UinputAccessibilityTrust trust{nullptr, keys};

    EXPECT_FALSE(trust.prepareInputSynthesis());
    keyboards.creationFailure.reset();
    EXPECT_FALSE(trust.isTrusted());
    EXPECT_EQ(keyboards.creations, 1);
    EXPECT_TRUE(trust.prepareInputSynthesis());
    EXPECT_TRUE(trust.prepareInputSynthesis());
    EXPECT_TRUE(trust.isTrusted());
    EXPECT_EQ(keyboards.creations, 2);
    EXPECT_EQ(keyboards.liveKeyboards, 1);

    keys.postMediaKey({16, kMediaKeyDown});
    queue.advance(UinputKeyPoster::kSettleDelay);
    EXPECT_EQ(keyboards.written.size(), 1u);
}

TEST_F(UinputAccessibilityTrustTest, RequestShowsThePrompt) {
    int prompts = 0;
    UinputAccessibilityTrust trust{[&prompts] { ++prompts; }, node_.string()};
    trust.requestWithPrompt();
    EXPECT_EQ(prompts, 1);
}

}  // namespace
}  // namespace quorelle
