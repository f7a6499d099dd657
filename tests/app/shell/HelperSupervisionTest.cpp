#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QTest>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HelperSandbox.h"
#include "InotifyFolderWatcher.h"
#include "PosixProcessRunner.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/screens/HelperProcessController.h"
#include "support/FakeFolderWatcher.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::SizeIs;

constexpr const char* kLaunchedPrefix = "Quorelle helper launched with pid ";

// The application and a real helper process, sharing a folder of the sandbox: the helper finds
// it through XDG_DATA_HOME like the application does.
class HelperSupervisionTest : public testing::Test {
  protected:
    HelperSupervisionTest() : sharedFolder(SharedPaths::applicationSupportDirectory().value()) {}

    // The log serves as the list of helpers to clean up, so a launch that a test records in
    // another logger would not be ended here. A pid whose helper has already gone is refused by
    // killHelper.
    ~HelperSupervisionTest() override {
        for (const std::string& message : logger.messages()) {
            if (message.starts_with(kLaunchedPrefix)) {
                sandbox.killHelper(pidIn(message));
            }
        }
    }

    // The message must start with the prefix, as both callers check: what follows its length is
    // read as the number.
    static pid_t pidIn(const std::string& launchMessage) {
        return static_cast<pid_t>(std::stol(launchMessage.substr(std::strlen(kLaunchedPrefix))));
    }

    // Looks at the last line only and gives 0 if that is not a launch, so tests check for a pid
    // above 0 before they rely on it.
    pid_t lastLaunchedPid() const {
        const std::vector<std::string> messages = logger.messages();
        return messages.empty() || !messages.back().starts_with(kLaunchedPrefix)
                   ? 0
                   : pidIn(messages.back());
    }

    HelperProcessController makeController(std::vector<fs::path> candidates) {
        return HelperProcessController(sharedFolder, std::move(candidates), launcher, logger);
    }

    // The helper takes its lock during its start-up, some time after the launch returns.
    static bool waitUntilRunning(HelperProcessController& controller, bool running) {
        // qWaitFor goes on handling Qt events while it polls, and gives up after 10 seconds.
        return QTest::qWaitFor([&] { return controller.isHelperRunning() == running; }, 10000);
    }

    test::HelperSandbox sandbox;
    fs::path dataHome = sandbox.dataHome();
    fs::path sharedFolder;
    fs::path helper = QUORELLE_TEST_HELPER_PATH;
    test::RecordingLogger logger;
    PosixProcessRunner launcher;
    // For the watchdog, in virtual time; the folder's events are the kernel's.
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    InotifyFolderWatcher folderWatcher;
};

TEST_F(HelperSupervisionTest, LaunchedHelperHoldsTheLockUntilItIsKilled) {
    // The first candidate does not exist, so the launch has to move on to the second.
    auto controller = makeController({dataHome / "missing", helper});
    ASSERT_FALSE(controller.isHelperRunning());

    ASSERT_TRUE(controller.launchIfNeeded());
    const pid_t pid = lastLaunchedPid();
    ASSERT_GT(pid, 0) << "log: " << testing::PrintToString(logger.messages());
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe"), fs::canonical(helper));
    ASSERT_TRUE(waitUntilRunning(controller, true));

    // A running helper is left alone, quietly.
    EXPECT_TRUE(controller.launchIfNeeded());
    EXPECT_THAT(logger.messages(), SizeIs(1));

    // Only the helper of this very sandbox is killed.
    EXPECT_FALSE(sandbox.killHelper(::getpid()));
    // The temporary sandbox has a data folder of its own, which does not match the XDG_DATA_HOME
    // in the helper's environment. At the end of the statement it puts back the variables of the
    // fixture's sandbox.
    EXPECT_FALSE(test::HelperSandbox().killHelper(pid));
    ASSERT_TRUE(sandbox.killHelper(pid));
    EXPECT_TRUE(waitUntilRunning(controller, false));
}

// The helper's end closes its lock, and the kernel says so: no clock has to pass.
TEST_F(HelperSupervisionTest, WatchdogRelaunchesAKilledHelperAsItEnds) {
    auto controller = makeController({helper});
    controller.startWatchdog(queue, folderWatcher);
    ASSERT_TRUE(controller.launchIfNeeded());
    const pid_t first = lastLaunchedPid();
    ASSERT_TRUE(waitUntilRunning(controller, true));
    queue.advance(HelperProcessController::kWatchdogInterval);
    EXPECT_EQ(queue.scheduledCount(), 0u);

    ASSERT_TRUE(sandbox.killHelper(first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger.messages().size() == 2; }, 10000))
        << testing::PrintToString(logger.messages());

    const pid_t second = lastLaunchedPid();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    ASSERT_TRUE(waitUntilRunning(controller, true));

    // The check at the end of the new helper's time to start probes the lock; a probe that
    // closed the file would wake the watchdog into probing again, and again. The kernel tells
    // a folder's events in the order they happened, so once a file written after the check is
    // reported, a close by the check would have been reported before it.
    int lockCloses = 0;
    bool endMarkerWritten = false;
    InotifyFolderWatcher lockWatcher;
    ASSERT_FALSE(lockWatcher.watch(
        sharedFolder, {[&](const FolderChange& change) {
                           lockCloses += change.name == SharedPaths::kHelperLockFileName;
                           endMarkerWritten =
                               endMarkerWritten ||
                               change == FolderChange{FolderChange::Kind::written, "end-marker"};
                       },
                       [](std::error_code) {}}));
    queue.advance(HelperProcessController::kWatchdogInterval);
    std::ofstream(sharedFolder / "end-marker") << "end";
    ASSERT_TRUE(QTest::qWaitFor([&] { return endMarkerWritten; }, 10000));
    EXPECT_EQ(lockCloses, 0);
    EXPECT_THAT(logger.messages(), SizeIs(2));
}

TEST_F(HelperSupervisionTest, WatchdogWithoutFolderEventsRelaunchesAKilledHelperWithinFiveSeconds) {
    test::FakeFolderWatcher watcher;
    watcher.refuseWith(std::errc::function_not_supported);
    auto controller = makeController({helper});
    ASSERT_TRUE(controller.launchIfNeeded());
    const pid_t first = lastLaunchedPid();
    ASSERT_TRUE(waitUntilRunning(controller, true));
    controller.startWatchdog(queue, watcher);
    const std::size_t linesBefore = logger.messages().size();

    queue.advance(std::chrono::duration<double>(5));
    EXPECT_THAT(logger.messages(), SizeIs(linesBefore));

    ASSERT_TRUE(sandbox.killHelper(first));
    ASSERT_TRUE(waitUntilRunning(controller, false));
    queue.advance(std::chrono::duration<double>(4.9));
    EXPECT_THAT(logger.messages(), SizeIs(linesBefore));
    queue.advance(std::chrono::duration<double>(0.1));

    ASSERT_THAT(logger.messages(), SizeIs(linesBefore + 1));
    const pid_t second = lastLaunchedPid();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_TRUE(waitUntilRunning(controller, true));
}

TEST_F(HelperSupervisionTest, LaunchProblemsAreLogged) {
    const fs::path notAProgram = dataHome / "garbage";
    // The literal is split because a hex escape takes in every hex digit after it: in "\x7fELF"
    // the E would become part of the number.
    std::ofstream(notAProgram) << "\x7f"
                               << "ELF, but not really";
    const fs::path noInterpreter = dataHome / "script";
    std::ofstream(noInterpreter) << "#!/nonexistent/interpreter\n";
    for (const fs::path& file : {notAProgram, noInterpreter}) {
        // Without the execute permission the launch would not get as far as the two errors
        // expected below.
        fs::permissions(file, fs::perms::owner_all);
    }
    struct Case {
        std::vector<fs::path> candidates;
        std::string message;
    };
    // A folder counts as not found, although it exists. For the script, the system reports the
    // missing interpreter as a missing file.
    const Case cases[] = {
        {{}, "Quorelle helper executable was not found"},
        {{dataHome / "missing", dataHome}, "Quorelle helper executable was not found"},
        {{notAProgram}, "Quorelle helper launch failed: Exec format error"},
        {{noInterpreter}, "Quorelle helper launch failed: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new logger for each case, so that the one expected message is all it holds.
        test::RecordingLogger caseLogger;
        HelperProcessController controller(sharedFolder, c.candidates, launcher, caseLogger);

        EXPECT_FALSE(controller.launchIfNeeded());
        EXPECT_THAT(caseLogger.messages(), ElementsAre(c.message));
    }
}

// A helper held up before it takes its lock (here a program that only sleeps) is a real
// process the application follows by its process descriptor: while it lives, no other helper
// starts beside it; once it is gone, the next look starts one.
TEST_F(HelperSupervisionTest, HelperHeldUpBeforeItsLockIsWaitedForUntilItEnds) {
    const fs::path heldUp = dataHome / "held-up-helper";
    std::ofstream(heldUp) << "#!/bin/sh\nexec sleep 600\n";
    fs::permissions(heldUp, fs::perms::owner_all);
    auto controller = makeController({heldUp});
    controller.startWatchdog(queue, folderWatcher);
    ASSERT_TRUE(controller.launchIfNeeded());
    const pid_t first = lastLaunchedPid();
    ASSERT_GT(first, 0);
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, first, 0));
    ASSERT_GE(process, 0);

    for (int look = 0; look < 3; ++look) {
        queue.advance(HelperProcessController::kWatchdogInterval);
    }
    EXPECT_THAT(logger.messages(), SizeIs(2)) << testing::PrintToString(logger.messages());

    ASSERT_EQ(::syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0), 0);
    pollfd ended{process, POLLIN, 0};
    ASSERT_EQ(::poll(&ended, 1, 10000), 1);
    ::close(process);
    queue.advance(HelperProcessController::kWatchdogInterval);

    ASSERT_THAT(logger.messages(), SizeIs(3)) << testing::PrintToString(logger.messages());
    const pid_t second = lastLaunchedPid();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    ::kill(second, SIGKILL);
}

TEST_F(HelperSupervisionTest, SuppressionMarkerIsSetAndClearedBesideTheRunningHelpersLock) {
    auto controller = makeController({helper});
    ASSERT_TRUE(controller.launchIfNeeded());
    ASSERT_TRUE(waitUntilRunning(controller, true));
    // Spelled out instead of taken from the code under test, so that a change of the marker's
    // place fails here.
    const fs::path marker = dataHome / "Quorelle" / "suppress-actions";

    controller.setActionsSuppressed(true);
    ASSERT_TRUE(fs::exists(marker));
    // The marker has no content; its existence is the whole signal.
    EXPECT_EQ(fs::file_size(marker), 0u);

    controller.setActionsSuppressed(false);
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_THAT(logger.messages(), SizeIs(1));
}

}  // namespace
}  // namespace quorelle
