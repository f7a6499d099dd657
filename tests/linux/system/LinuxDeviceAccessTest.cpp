#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <fstream>

#include "DeviceAccessProbe.h"
#include "LinuxDeviceAccess.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

class LinuxDeviceAccessTest : public testing::Test {
  protected:
    LinuxDeviceAccessTest() {
        fs::create_directories(devices);
        std::ofstream(touchpad).flush();
    }

    // Must stay the first member: the paths below are built from it in the order of declaration.
    test::TemporaryDirectory folder;
    fs::path devices = folder.path() / "dev";
    fs::path touchpad = devices / "event7";
    fs::path uinput = devices / "uinput";
};

TEST_F(LinuxDeviceAccessTest, ProbesTellWhatIsThereFromWhatIsNot) {
    EXPECT_EQ(probeTouchpadAccess({}), TouchpadAccess::notFound);
    EXPECT_EQ(probeTouchpadAccess({devices / "event9"}), TouchpadAccess::notFound)
        << "a node that vanished since udev listed it";
    // One missing node does not end the search; the readable one after it decides.
    EXPECT_EQ(probeTouchpadAccess({devices / "event9", touchpad}), TouchpadAccess::readable);

    EXPECT_EQ(probeVirtualKeyboardAccess(uinput), VirtualKeyboardAccess::missing);
    // A directory can be opened for reading, but opening it for writing fails even for root, so
    // this case needs no change of user.
    fs::create_directory(uinput);
    EXPECT_EQ(probeVirtualKeyboardAccess(uinput), VirtualKeyboardAccess::notWritable)
        << "opens, but not for writing";
    fs::remove(uinput);
    std::ofstream(uinput).flush();
    EXPECT_EQ(probeVirtualKeyboardAccess(uinput), VirtualKeyboardAccess::ready);
}

// Root opens everything, so the refusal itself can only be seen as another user.
TEST_F(LinuxDeviceAccessTest, RefusedNodesAreNotReadable) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root is never refused; the kernel suite covers this as a user";
    }
    fs::permissions(touchpad, fs::perms::none);
    std::ofstream(uinput).flush();
    // Leaves mode 0400: reading would work, writing is refused.
    fs::permissions(uinput, fs::perms::owner_read);
    EXPECT_EQ(probeTouchpadAccess({touchpad}), TouchpadAccess::notReadable);
    EXPECT_EQ(probeVirtualKeyboardAccess(uinput), VirtualKeyboardAccess::notWritable);
}

// The kernel queues a watched folder's event before the call that caused it returns, so one
// turn of the event loop hands the watch everything that happened so far: what it has not
// reported then, it never will.
void deliverQueuedEvents() {
    QCoreApplication::processEvents();
}

TEST_F(LinuxDeviceAccessTest, WatchSeesUinputAppearAndAttributeChanges) {
    LinuxDeviceAccess access(std::vector{touchpad}, uinput);
    int changes = 0;
    access.watchForChanges([&] { ++changes; });

    std::ofstream(devices / "unrelated").flush();
    deliverQueuedEvents();
    EXPECT_EQ(changes, 0) << "only the uinput node's name counts in its folder";

    std::ofstream(uinput).flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));

    // The reporter watches again after every notice; the node that appeared is watched then,
    // for the permission that udev gives it a moment later.
    access.watchForChanges([&] { ++changes; });
    ::chmod(uinput.c_str(), 0666);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
    ::chmod(touchpad.c_str(), 0644);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 3; }));

    access.stopWatching();
    ::chmod(touchpad.c_str(), 0600);
    deliverQueuedEvents();
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace quorelle
