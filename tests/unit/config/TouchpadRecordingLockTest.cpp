/*
 * Checks that a recording counts as running only while some TouchpadRecordingLock object is alive.
 * Locks are taken and released inside one process, and isHeld is asked in between.
 */
#include <gtest/gtest.h>

#include "quorelle/config/TouchpadRecordingLock.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

class TouchpadRecordingLockTest : public testing::Test {
  protected:
    test::TemporaryDirectory home;
    // Declared after `home` because its initialiser reads it. Neither folder below `home` exists
    // at the start, so take() has to create them.
    std::filesystem::path sharedFolder = home.path() / "share" / "Quorelle";
    std::error_code error;
};

TEST_F(TouchpadRecordingLockTest, IsHeldWhileARecorderKeepsItAndNoLonger) {
    EXPECT_FALSE(TouchpadRecordingLock::isHeld(sharedFolder));
    EXPECT_FALSE(std::filesystem::exists(sharedFolder)) << "looking creates nothing";

    auto first = TouchpadRecordingLock::take(sharedFolder, error);
    ASSERT_TRUE(first) << error.message();
    auto second = TouchpadRecordingLock::take(sharedFolder, error);
    ASSERT_TRUE(second) << "recorders do not exclude each other";
    EXPECT_TRUE(TouchpadRecordingLock::isHeld(sharedFolder));

    first.reset();
    EXPECT_TRUE(TouchpadRecordingLock::isHeld(sharedFolder)) << "the other recorder holds it";
    second.reset();
    EXPECT_FALSE(TouchpadRecordingLock::isHeld(sharedFolder));
}

TEST_F(TouchpadRecordingLockTest, LeftBehindFileIsNoRecording) {
    { const auto lock = TouchpadRecordingLock::take(sharedFolder, error); }

    // The lock died with its block but its file stays, so isHeld cannot go by the file's
    // existence.
    EXPECT_TRUE(std::filesystem::exists(sharedFolder / "touchpad-recording.lock"));
    EXPECT_FALSE(TouchpadRecordingLock::isHeld(sharedFolder));
}

}  // namespace
}  // namespace quorelle
