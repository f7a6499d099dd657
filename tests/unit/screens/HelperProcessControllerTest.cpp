/*
 * Tests how the application finds, launches and watches its helper process, reads its status and
 * sets the suppression marker, all inside a temporary home folder. A test plays a running helper
 * by holding the real lock on the shared folder, since the controller judges by that lock whether
 * a helper is there. Launches go to a fake that records them and numbers pids from 40001, or to
 * the POSIX runner, which runs small shell scripts. The watchdog tests add a hand-driven clock,
 * queue and folder watcher, so time passes and folder events arrive only when a test says so.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "PosixProcessRunner.h"
#include "quorelle/config/HelperLock.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/config/SuppressionMarker.h"
#include "quorelle/screens/HelperProcessController.h"
#include "support/FakeFolderWatcher.h"
#include "support/FakeProcessLauncher.h"
#include "support/ManualMainQueue.h"
#include "support/ReadFile.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using test::readFile;

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// The temporary stream is closed at the end of its statement, so the contents are on file before
// the permissions change and before a test launches the file; Linux refuses to execute a file that
// is still open for writing. Missing parent folders are created, and existing contents are
// replaced.
void writeFile(const fs::path& file, const std::string& contents, fs::perms permissions) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << contents;
    fs::permissions(file, permissions);
}

constexpr fs::perms kExecutable = fs::perms::owner_all;
// Readable but without the execute bit, so that a file can exist and still not count as a helper.
// Plain data files use it too.
constexpr fs::perms kNotExecutable = fs::perms::owner_read | fs::perms::owner_write;

// Waits for a real process to leave its mark; bounded so that a broken launch fails the test.
std::string waitForFileContents(const fs::path& file) {
    // 500 attempts 10 ms apart give the process about five seconds.
    for (int attempt = 0; attempt < 500; ++attempt) {
        const std::string contents = readFile(file);
        // The shell creates the file before echo writes to it, so existence alone proves nothing.
        // The final newline shows that the whole line has arrived.
        if (!contents.empty() && contents.back() == '\n') {
            return contents;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Empty means that time ran out; callers must check for it before they use the text.
    return {};
}

// Gives each test its own folder, logger and launchers. The order of the fields matters: both
// paths are built from home, so home must come first. Controllers are locals of the test bodies
// and therefore go before the logger and launchers they were given.
class HelperProcessControllerTest : public testing::Test {
  protected:
    // Takes the launcher through its base type, so that a test chooses between the fake and real
    // processes. The controller is built directly in the caller's variable, without a move.
    HelperProcessController makeController(ProcessRunner& launcher,
                                           std::vector<fs::path> candidates) {
        return HelperProcessController(sharedFolder, std::move(candidates), launcher, logger);
    }

    test::TemporaryDirectory home;
    fs::path sharedFolder = home.path() / "share" / "Quorelle";
    fs::path helper = home.path() / "bin" / "quorelle-helper";
    test::RecordingLogger logger;
    test::FakeProcessLauncher fakeLauncher;
    PosixProcessRunner posixLauncher;
};

// The libexec path keeps its ".." unresolved, so the expected text must contain it as well.
TEST(HelperExecutableCandidatesTest, InstalledLayoutThenSameFolderThenBuildTree) {
    EXPECT_THAT(HelperProcessController::executableCandidates("/opt/q/bin/quorelle",
                                                              "/src/build/apps/quorelle-helper"),
                ElementsAre("/opt/q/bin/../libexec/quorelle/quorelle-helper",
                            "/opt/q/bin/quorelle-helper", "/src/build/apps/quorelle-helper"));
    // An empty build-tree path adds no third candidate.
    EXPECT_THAT(
        HelperProcessController::executableCandidates("/usr/bin/quorelle", {}),
        ElementsAre("/usr/bin/../libexec/quorelle/quorelle-helper", "/usr/bin/quorelle-helper"));
}

// Each candidate ahead of the right one fails for a different reason: missing, not executable, a
// folder. The later executable shows that the search goes by order and stops at the first match.
TEST_F(HelperProcessControllerTest, FirstExecutableCandidateWins) {
    const fs::path notExecutable = home.path() / "a" / "quorelle-helper";
    const fs::path folder = home.path() / "b" / "quorelle-helper";
    const fs::path later = home.path() / "d" / "quorelle-helper";
    writeFile(notExecutable, "#!/bin/sh\n", kNotExecutable);
    // Folders normally carry execute bits too, so a check of the permissions alone would accept
    // this one.
    fs::create_directories(folder);
    writeFile(helper, "#!/bin/sh\n", kExecutable);
    writeFile(later, "#!/bin/sh\n", kExecutable);

    auto controller = makeController(
        fakeLauncher, {home.path() / "missing", notExecutable, folder, helper, later});

    EXPECT_EQ(controller.helperExecutablePath(), helper);
}

TEST_F(HelperProcessControllerTest, RunningHelperIsLeftAloneQuietly) {
    writeFile(helper, "#!/bin/sh\n", kExecutable);
    // The test process itself holds the lock, so the controller's probe has to notice a holder
    // even within its own process. The attempt must stay in a variable, because the lock lasts
    // only as long as it does.
    HelperLockAttempt runningHelper = HelperLock::acquire(sharedFolder);
    ASSERT_EQ(runningHelper.status, HelperLockAttempt::Status::acquired);
    auto controller = makeController(fakeLauncher, {helper});

    // True means that a helper is there, not that this call started one.
    EXPECT_TRUE(controller.launchIfNeeded());
    EXPECT_THAT(fakeLauncher.launched, IsEmpty());
    EXPECT_THAT(logger.messages(), IsEmpty());
    EXPECT_TRUE(controller.isHelperRunning());
}

// Neither candidate can be run: one lacks the execute bit, the other does not exist. The launcher
// must not be called at all, and one message covers the whole search.
TEST_F(HelperProcessControllerTest, MissingExecutableIsReported) {
    writeFile(helper, "#!/bin/sh\n", kNotExecutable);
    auto controller = makeController(fakeLauncher, {helper, home.path() / "missing"});

    EXPECT_FALSE(controller.launchIfNeeded());
    EXPECT_THAT(fakeLauncher.launched, IsEmpty());
    EXPECT_THAT(logger.messages(), ElementsAre("Quorelle helper executable was not found"));
}

TEST_F(HelperProcessControllerTest, LaunchesTheHelperAndLogsItsRealPid) {
    const fs::path pidFile = home.path() / "helper.pid";
    // In the script, $$ is the pid of the shell that runs it, which is the helper's own pid. The
    // quotes keep the path in one piece.
    writeFile(helper, "#!/bin/sh\necho $$ > '" + pidFile.string() + "'\n", kExecutable);
    auto controller = makeController(posixLauncher, {helper});

    EXPECT_TRUE(controller.launchIfNeeded());

    const std::string pid = waitForFileContents(pidFile);
    ASSERT_FALSE(pid.empty()) << "the helper never ran";
    // Drops the newline that waitForFileContents has made sure of.
    const std::string pidText = pid.substr(0, pid.size() - 1);
    // The logged pid must be that of the running script, not of some process in between that only
    // helped to start it.
    EXPECT_THAT(logger.messages(), ElementsAre("Quorelle helper launched with pid " + pidText));
    // Not our child: it can never linger as a zombie of the application.
    EXPECT_EQ(::waitpid(static_cast<pid_t>(std::stol(pidText)), nullptr, WNOHANG), -1);
    // ECHILD says that the pid is no child of this process. For a child still running, waitpid
    // with WNOHANG would have returned 0 instead of -1.
    EXPECT_EQ(errno, ECHILD);
}

// Nor its session, so that closing the terminal the application was started from leaves
// the helper running.
TEST_F(HelperProcessControllerTest, HelperSharesNeitherTheApplicationsStreamsNorItsSession) {
    const fs::path streams = home.path() / "streams";
    // Inside $(...), $$ still names the main shell, so the links read are the helper's own streams
    // and not the pipe of the substitution. Field 6 of /proc/<pid>/stat is the session id. The
    // report is written under a temporary name and then renamed, so it is complete as soon as it
    // appears under its final name.
    writeFile(helper,
              "#!/bin/sh\n"
              "in=$(readlink /proc/$$/fd/0); out=$(readlink /proc/$$/fd/1); "
              "err=$(readlink /proc/$$/fd/2); session=$(cut -d' ' -f6 /proc/$$/stat)\n"
              "printf '%s\\n%s\\n%s\\n%s\\n' \"$in\" \"$out\" \"$err\" \"$session\" > '" +
                  streams.string() + ".tmp' && mv '" + streams.string() + ".tmp' '" +
                  streams.string() + "'\n",
              kExecutable);
    auto controller = makeController(posixLauncher, {helper});

    ASSERT_TRUE(controller.launchIfNeeded());

    // Because of that rename, waiting for the file to exist is enough; the wait is again limited
    // to about five seconds.
    for (int attempt = 0; attempt < 500 && !fs::exists(streams); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::istringstream reported(readFile(streams));
    std::string in, out, error, session;
    reported >> in >> out >> error >> session;
    EXPECT_EQ(in + " " + out + " " + error, "/dev/null /dev/null /dev/null");
    // Guards the next check: an empty session would differ from the application's id as well, and
    // the comparison would pass with nothing reported.
    EXPECT_FALSE(session.empty());
    EXPECT_NE(session, std::to_string(::getsid(0)));
}

TEST_F(HelperProcessControllerTest, FailedLaunchIsReportedWithTheReason) {
    // The execute bit gets the file past the candidate search, but it has neither a "#!" line nor
    // a known binary format. The failure therefore comes only when the system tries to execute it,
    // and that error has to find its way back to the controller.
    writeFile(helper,
              "\x7f"
              "not a program",
              kExecutable);
    auto controller = makeController(posixLauncher, {helper});

    EXPECT_FALSE(controller.launchIfNeeded());
    EXPECT_THAT(logger.messages(), ElementsAre("Quorelle helper launch failed: Exec format error"));
}

// When the lock cannot be probed, the controller assumes that no helper runs and launches one,
// rather than leaving the user without any. The failed probe is still logged, ahead of the launch.
TEST_F(HelperProcessControllerTest, FailedLockProbeCountsAsNoHelper) {
    writeFile(helper, "#!/bin/sh\n", kExecutable);
    writeFile(home.path() / "file", "", kNotExecutable);
    // Built without makeController, which would pass the usable shared folder. Here a plain file
    // stands where the parent folder should be, so the folder cannot be created.
    HelperProcessController noFolder(home.path() / "file" / "Quorelle", {helper}, fakeLauncher,
                                     logger);

    EXPECT_TRUE(noFolder.launchIfNeeded());
    EXPECT_THAT(logger.messages(),
                ElementsAre("Quorelle helper lock directory check failed: the folder " +
                                (home.path() / "file" / "Quorelle").string() +
                                " cannot be used (Not a directory)",
                            "Quorelle helper launched with pid 40001"));

    // A folder under the lock file's name makes the lock file itself unusable while the shared
    // folder is fine, which leads to a different message.
    fs::create_directories(sharedFolder / "helper.lock");
    auto noLockFile = makeController(fakeLauncher, {helper});
    EXPECT_FALSE(noLockFile.isHelperRunning());
    EXPECT_EQ(logger.messages().back(), "Quorelle helper lock file check failed");
}

// Puts a runnable helper in place and replaces time and folder events with hand-driven ones. The
// base fixture is built first, so its helper path can already be used in the constructor.
class WatchdogTest : public HelperProcessControllerTest {
  protected:
    WatchdogTest() { writeFile(helper, "#!/bin/sh\n", kExecutable); }

    void advance(double seconds) { queue.advance(std::chrono::duration<double>(seconds)); }
    // The lock is held for as long as the returned object lives, so the caller has to keep it;
    // destroying it plays the helper's end.
    HelperLock runHelper() {
        HelperLockAttempt attempt = HelperLock::acquire(sharedFolder);
        EXPECT_EQ(attempt.status, HelperLockAttempt::Status::acquired);
        return std::move(*attempt.lock);
    }
    // What a helper's exit looks like from the folder.
    void reportLockClosed() {
        watcher.report(FolderChange::Kind::closedWithoutWrite, SharedPaths::kHelperLockFileName);
    }

    // Must be declared before the queue, which is built on it.
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    test::FakeFolderWatcher watcher;
};

TEST_F(WatchdogTest, HelperThatEndsIsReplacedAtOnceWithNothingScheduledAtRest) {
    // Optional, so that the test can let the lock go with reset() and take it again later in the
    // same variable.
    std::optional<HelperLock> running = runHelper();
    auto controller = makeController(fakeLauncher, {helper});
    controller.startWatchdog(queue, watcher);
    // A second start must change nothing; otherwise the end of one helper could be handled twice.
    controller.startWatchdog(queue, watcher);
    EXPECT_EQ(watcher.folder(), sharedFolder);

    reportLockClosed();  // a duplicate that ended, say
    // A minute without any check or scheduled work shows that a working watch needs no polling.
    advance(60);
    EXPECT_THAT(fakeLauncher.launched, IsEmpty());
    EXPECT_EQ(queue.scheduledCount(), 0u);

    // The lock goes first and the event follows, as the event only prompts a probe of the lock. In
    // the opposite order the probe would still find a helper.
    running.reset();
    reportLockClosed();
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);

    running = runHelper();  // the new helper takes the lock in its time
    // Runs past the look that follows a launch after five seconds. It finds the lock taken, so
    // nothing is launched and nothing stays scheduled.
    advance(60);
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);
    EXPECT_EQ(queue.scheduledCount(), 0u);
    EXPECT_THAT(logger.messages(), ElementsAre("Quorelle helper launched with pid 40001"));
}

// The other files' changes are for whoever follows them; only the lock's can mean a helper
// ended.
TEST_F(WatchdogTest, OnlyChangesThatCanEndAHelperAreChecked) {
    using Kind = FolderChange::Kind;
    // No lock is held in this test, so a change that leads to a check shows as one launch, and an
    // ignored change as none.
    const struct {
        Kind kind;
        std::string name;
        bool checks;
    } cases[] = {
        {Kind::closedWithoutWrite, "helper.lock", true},
        {Kind::written, "helper.lock", true},
        {Kind::removed, "helper.lock", true},
        {Kind::movedIn, "helper.lock", true},
        {Kind::folderAppeared, "", true},
        {Kind::folderVanished, "", true},
        {Kind::eventsLost, "", true},
        {Kind::created, "helper.lock", false},
        {Kind::closedWithoutWrite, "configuration.json", false},
        {Kind::movedIn, "helper-status.json", false},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name + " " + std::to_string(static_cast<int>(change.kind)));
        // Every case gets its own launcher, watcher and controller. With shared ones, the helper
        // launched for one case would still count as starting up and hold back the launch expected
        // in the next.
        test::FakeProcessLauncher launcher;
        test::FakeFolderWatcher folder;
        auto controller = makeController(launcher, {helper});
        controller.startWatchdog(queue, folder);

        folder.report(change.kind, change.name);

        EXPECT_EQ(launcher.launched.size(), change.checks ? 1u : 0u);
    }
}

// A new helper takes the lock first thing: the closes of its start-up must not start another
// helper, nor may a helper that died before taking the lock go unnoticed.
TEST_F(WatchdogTest, HelperJustStartedHasTimeToTakeTheLock) {
    auto controller = makeController(fakeLauncher, {helper});
    controller.startWatchdog(queue, watcher);

    // Starts the five seconds in which a missing lock is no reason for another launch.
    EXPECT_TRUE(controller.launchIfNeeded());
    reportLockClosed();
    // Just inside the limit: at 4.9 s the reported close must still be ignored.
    advance(4.9);
    reportLockClosed();
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);

    // The process is gone but never held the lock, so no folder event tells of it. Only the look
    // at 4.9 + 0.1 = 5 s can find out.
    fakeLauncher.end(40001);
    advance(0.1);
    EXPECT_EQ(fakeLauncher.launched.size(), 2u) << "the first ended without the lock";

    // The second helper takes the lock within its own five seconds, so the look at their end is
    // satisfied and schedules no further one.
    HelperLock running = runHelper();
    advance(5);
    EXPECT_EQ(fakeLauncher.launched.size(), 2u);
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

// A helper held up before its lock (by a program that does not answer, say) is waited for:
// another one would only be held up beside it, and they would pile up. Once it has ended, the
// next look starts a new one.
TEST_F(WatchdogTest, HelperHeldUpBeforeItsLockIsWaitedForAndNotDoubled) {
    auto controller = makeController(fakeLauncher, {helper});
    controller.startWatchdog(queue, watcher);
    ASSERT_TRUE(controller.launchIfNeeded());

    // The five seconds are up with the process alive and the lock free. From here on, an event, a
    // minute of time and a direct call each have to leave it at one launch.
    advance(5);
    reportLockClosed();
    advance(60);
    // Still true, since a helper is on its way even though it holds no lock.
    EXPECT_TRUE(controller.launchIfNeeded());
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);
    // The waiting is logged once, however many looks find the same state.
    EXPECT_THAT(logger.messages(),
                ElementsAre("Quorelle helper launched with pid 40001",
                            "Quorelle helper pid 40001 has not taken its lock yet; no other is "
                            "started while it runs"));

    fakeLauncher.end(40001);
    // The looks go on while the helper is held up, so its end is noticed within five seconds
    // without any event.
    advance(5);
    EXPECT_EQ(fakeLauncher.launched.size(), 2u);
    EXPECT_EQ(logger.messages().back(), "Quorelle helper launched with pid 40002");
}

// A new shared folder is watched only once it is there: what the helper just started wrote
// before that has no event of its own, and must not wait for the helper's time to be up.
TEST_F(WatchdogTest, StatusOfTheHelperJustStartedIsReadWhenTheFolderAppears) {
    auto controller = makeController(fakeLauncher, {helper});
    controller.startWatchdog(queue, watcher);
    ASSERT_TRUE(controller.launchIfNeeded());
    // Its pid, 39999, differs from the 40001 that the fake launcher gave to the helper just
    // started.
    const HelperStatus leftByAnother{39999, "Stopped", TouchpadAccess::notReadable,
                                     VirtualKeyboardAccess::ready};
    const HelperStatus launched{40001, "Monitoring 1 multitouch device", TouchpadAccess::readable,
                                VirtualKeyboardAccess::ready};

    writeFile(sharedFolder / "helper-status.json", encodeHelperStatus(leftByAnother),
              kNotExecutable);
    watcher.report(FolderChange::Kind::folderAppeared);
    EXPECT_EQ(controller.helperStatus(), std::nullopt) << "not the helper just started";

    // Now the lock is held and the status carries pid 40001, so the same event brings the status
    // in. No time has passed since the launch, so the reading did not wait for the five seconds.
    HelperLock running = runHelper();
    writeFile(sharedFolder / "helper-status.json", encodeHelperStatus(launched), kNotExecutable);
    watcher.report(FolderChange::Kind::folderAppeared);
    EXPECT_EQ(controller.helperStatus(), launched);
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);
}

// Without a watch the controller polls. Checks fall at 5 s (first launch), 10 s (that helper is
// still starting) and 15 s (it has ended, second launch). With the lock held, those at 20, 25 and
// 30 s launch nothing; at 35 s the lock is free again and the third launch follows.
TEST_F(WatchdogTest, FolderThatCannotBeWatchedIsCheckedEveryFiveSeconds) {
    watcher.refuseWith(std::errc::no_space_on_device);
    auto controller = makeController(fakeLauncher, {helper});

    controller.startWatchdog(queue, watcher);
    controller.startWatchdog(queue, watcher);
    advance(4.9);
    EXPECT_THAT(fakeLauncher.launched, IsEmpty());
    advance(0.1);
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);
    advance(5);
    EXPECT_EQ(fakeLauncher.launched.size(), 1u) << "still starting";
    fakeLauncher.endAll();
    advance(5);
    EXPECT_EQ(fakeLauncher.launched.size(), 2u);

    {
        HelperLock running = runHelper();
        // The launched process counts as ended while the lock is held, which shows that the lock
        // decides.
        fakeLauncher.endAll();
        advance(15);
        EXPECT_EQ(fakeLauncher.launched.size(), 2u);
    }

    advance(5);
    EXPECT_EQ(fakeLauncher.launched.size(), 3u);
    // The next poll is the one thing scheduled, despite two calls of startWatchdog.
    EXPECT_EQ(queue.scheduledCount(), 1u);
    EXPECT_EQ(logger.messages().front(),
              "Cannot watch the shared folder for changes (No space left on device); checking "
              "for the helper every 5 s");
}

TEST_F(WatchdogTest, WatchThatFailsLaterChecksAtOnceThenEveryFiveSeconds) {
    auto controller = makeController(fakeLauncher, {helper});
    controller.startWatchdog(queue, watcher);

    // The watch started well and breaks only now. An exit may have been missed by then, so the
    // first check comes immediately and not after five seconds.
    watcher.fail(std::errc::no_space_on_device);
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);
    for (std::size_t launches = 2; launches <= 3; ++launches) {
        // Each helper has to end first, since one that is alive without its lock would be waited
        // for and not replaced.
        fakeLauncher.endAll();
        advance(5);
        EXPECT_EQ(fakeLauncher.launched.size(), launches);
    }
    EXPECT_THAT(logger.messages(), testing::Contains(StartsWith("Cannot watch")).Times(1));
}

// A poll is pending when the controller is destroyed, while the queue lives on. The poll must go
// with the controller, or it would run on an object that no longer exists.
TEST_F(WatchdogTest, WatchdogEndsWithTheController) {
    watcher.refuseWith(std::errc::no_space_on_device);
    {
        auto controller = makeController(fakeLauncher, {helper});
        controller.startWatchdog(queue, watcher);
        EXPECT_TRUE(controller.launchIfNeeded());
    }
    advance(5);
    EXPECT_EQ(fakeLauncher.launched.size(), 1u);
}

// Each state is set twice, as repeating it must neither fail nor log anything. The empty candidate
// list shows that the marker does not depend on a helper being found.
TEST_F(HelperProcessControllerTest, SuppressionMarkerIsSetAndCleared) {
    auto controller = makeController(fakeLauncher, {});

    controller.setActionsSuppressed(true);
    EXPECT_TRUE(SuppressionMarker::exists(sharedFolder));
    controller.setActionsSuppressed(true);
    EXPECT_TRUE(SuppressionMarker::exists(sharedFolder));
    controller.setActionsSuppressed(false);
    EXPECT_FALSE(SuppressionMarker::exists(sharedFolder));
    controller.setActionsSuppressed(false);

    EXPECT_THAT(logger.messages(), IsEmpty());
}

// A plain file in place of the parent folder makes the update fail. The error ends up in the log
// and does not reach the caller as an exception.
TEST_F(HelperProcessControllerTest, SuppressionFailureIsReported) {
    writeFile(home.path() / "file", "", kNotExecutable);
    HelperProcessController controller(home.path() / "file" / "Quorelle", {}, fakeLauncher, logger);

    controller.setActionsSuppressed(true);

    EXPECT_THAT(logger.messages(),
                ElementsAre("Quorelle helper suppression update failed: Not a directory"));
}

}  // namespace
}  // namespace quorelle

namespace quorelle {
namespace {

// Here no watchdog runs: the status file is read as part of launchIfNeeded, so each test changes
// the file and then calls it.
class HelperStatusReadingTest : public HelperProcessControllerTest {
  protected:
    void writeStatus(const HelperStatus& status) {
        writeFile(sharedFolder / "helper-status.json", encodeHelperStatus(status), kNotExecutable);
    }
};

// Pid 31 was not handed out by the fake launcher, so it stands for a helper that this controller
// did not start.
const HelperStatus kNoTouchpad{31, "No multitouch devices found", TouchpadAccess::notFound,
                               VirtualKeyboardAccess::ready};

TEST_F(HelperStatusReadingTest, RunningHelpersStatusIsReadAtEveryCheck) {
    // With the lock held nothing has to be launched, which is why this test needs no helper file
    // on disk.
    HelperLockAttempt runningHelper = HelperLock::acquire(sharedFolder);
    ASSERT_TRUE(runningHelper.lock);
    writeStatus(kNoTouchpad);
    auto controller = makeController(fakeLauncher, {helper});
    std::vector<std::optional<HelperStatus>> seen;
    // Subscribing alone reports nothing: the first entry in seen comes from the first check.
    auto subscription = controller.observeHelperStatus(
        [&](const std::optional<HelperStatus>& status) { seen.push_back(status); });

    controller.launchIfNeeded();
    // Reads the same status again and must not tell the observer a second time.
    controller.launchIfNeeded();
    HelperStatus fixed = kNoTouchpad;
    fixed.touchpad = TouchpadAccess::readable;
    writeStatus(fixed);
    controller.launchIfNeeded();

    EXPECT_THAT(seen, ElementsAre(kNoTouchpad, fixed)) << "told once per change";
    EXPECT_EQ(controller.helperStatus(), fixed);
}

// A helper that died leaves its last status behind; it says nothing about the next one.
TEST_F(HelperStatusReadingTest, StatusWithoutAHelperHoldingTheLockIsIgnored) {
    writeFile(helper, "#!/bin/sh\n", kExecutable);
    writeStatus(kNoTouchpad);
    auto controller = makeController(fakeLauncher, {helper});
    {
        // The lock is let go at the end of this block, while the status file stays where it is.
        HelperLockAttempt runningHelper = HelperLock::acquire(sharedFolder);
        controller.launchIfNeeded();
        ASSERT_EQ(controller.helperStatus(), kNoTouchpad);
    }

    // Finds no lock and launches a new helper. The old file is still readable, but the status kept
    // from the earlier check has to be dropped too.
    controller.launchIfNeeded();

    EXPECT_EQ(controller.helperStatus(), std::nullopt);
}

TEST_F(HelperStatusReadingTest, UnreadableStatusCountsAsNone) {
    // With the lock held, a missing status can only come from the file itself and not from a
    // missing helper.
    HelperLockAttempt runningHelper = HelperLock::acquire(sharedFolder);
    auto controller = makeController(fakeLauncher, {helper});
    // Covers text that is no JSON as well as valid JSON of the wrong shape.
    for (const char* contents : {"", "not json", "[1]"}) {
        writeFile(sharedFolder / "helper-status.json", contents, kNotExecutable);
        controller.launchIfNeeded();
        EXPECT_EQ(controller.helperStatus(), std::nullopt) << contents;
    }
    fs::remove(sharedFolder / "helper-status.json");
    // A folder under the file's name exists but cannot be read as a file.
    fs::create_directory(sharedFolder / "helper-status.json");
    controller.launchIfNeeded();
    EXPECT_EQ(controller.helperStatus(), std::nullopt);
}

}  // namespace
}  // namespace quorelle
