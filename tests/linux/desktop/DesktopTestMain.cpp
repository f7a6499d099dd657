#include <gmock/gmock.h>

#include "DesktopFixture.h"
#include "support/TemporaryDirectory.h"

// GIO reads the XDG variables once and keeps what it found, so they are set here, before any
// test runs, for the whole program.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const quorelle::test::TemporaryDirectory scratch;
    quorelle::test::pointDesktopAtFixture(scratch.path());
    return RUN_ALL_TESTS();
}
