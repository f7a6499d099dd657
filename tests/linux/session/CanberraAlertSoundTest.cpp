#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "CanberraAlertSound.h"

namespace quorelle {
namespace {

// Test machines have no sound server, which is also what a session without one looks like:
// the alert must neither fail nor hold up the caller, the first time or later.
TEST(CanberraAlertSoundTest, PlayReturnsAtOnceWithoutASoundServer) {
    CanberraAlertSound sound;
    QElapsedTimer timer;
    timer.start();

    sound.play();
    sound.play();

    EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
}  // namespace quorelle
