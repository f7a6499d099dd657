#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "CanberraAlertSound.h"

namespace quorelle {
namespace {

// Where ALSA's default device is PipeWire's plugin, as on most desktops, the plugin sets up
// libpipewire once for the process and never takes it down. Closing the sound context unloads
// the plugin and libpipewire with it, after which the leak checker finds that process-wide
// state unreferenced, in a library that is no longer there to be named by a suppression.
// Keeping libpipewire loaded keeps its state reachable, as it is while the program runs. It is
// loaded before the sound plays: the plugin may set it up on a thread of its own, after the
// test would otherwise have looked. Does nothing where libpipewire is not installed.
void keepPipeWireLoaded() {
    dlopen("libpipewire-0.3.so.0", RTLD_NOW | RTLD_NODELETE);
}

// Test machines have no sound server, which is also what a session without one looks like:
// the alert must neither fail nor hold up the caller, the first time or later.
TEST(CanberraAlertSoundTest, PlayReturnsAtOnceWithoutASoundServer) {
    keepPipeWireLoaded();
    CanberraAlertSound sound;
    QElapsedTimer timer;
    timer.start();

    sound.play();
    sound.play();

    EXPECT_LT(timer.elapsed(), 5000);
}

}  // namespace
}  // namespace quorelle
