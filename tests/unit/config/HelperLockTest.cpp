#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>

#include "quorelle/config/HelperLock.h"
#include "support/TemporaryDirectory.h"

extern char** environ;

namespace quorelle {

// Readable names in failure messages.
static void PrintTo(HelperLockAttempt::Status status, std::ostream* out) {
    constexpr const char* kNames[] = {"acquired", "heldElsewhere", "folderFailed", "openFailed"};
    *out << kNames[static_cast<int>(status)];
}
static void PrintTo(HelperLockProbe::Result result, std::ostream* out) {
    constexpr const char* kNames[] = {"helperRunning", "noHelper", "folderFailed", "openFailed"};
    *out << kNames[static_cast<int>(result)];
}

namespace {

namespace fs = std::filesystem;
using Status = HelperLockAttempt::Status;
using Result = HelperLockProbe::Result;

class HelperLockTest : public testing::Test {
  protected:
    test::TemporaryDirectory home;
    fs::path sharedFolder = home.path() / "share" / "Quorelle";

    Result probe() const { return HelperLock::probe(sharedFolder).result; }
};

TEST_F(HelperLockTest, ProbeSeesTheHolderWithoutTakingItsLockAway) {
    HelperLockAttempt holder = HelperLock::acquire(sharedFolder);
    ASSERT_EQ(holder.status, Status::acquired);
    ASSERT_TRUE(holder.lock.has_value());
    EXPECT_TRUE(holder.errorDescription.empty());

    EXPECT_EQ(probe(), Result::helperRunning);
    EXPECT_EQ(probe(), Result::helperRunning);

    const HelperLockAttempt second = HelperLock::acquire(sharedFolder);
    EXPECT_EQ(second.status, Status::heldElsewhere);
    EXPECT_FALSE(second.lock.has_value());
}

TEST_F(HelperLockTest, ProbeWithoutHolderLeavesTheFileUnlocked) {
    EXPECT_EQ(probe(), Result::noHelper);
    EXPECT_EQ(probe(), Result::noHelper);

    EXPECT_EQ(HelperLock::acquire(sharedFolder).status, Status::acquired);
}

TEST_F(HelperLockTest, LockFileIsPrivateToTheUserWhateverTheUmask) {
    const mode_t previous = ::umask(0);
    const Result result = probe();
    ::umask(previous);

    ASSERT_EQ(result, Result::noHelper);
    EXPECT_EQ(fs::status(sharedFolder / "helper.lock").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(HelperLockTest, ReleasedWhenTheLastOwnerOfTheLockGoesAway) {
    HelperLockAttempt first = HelperLock::acquire(sharedFolder);
    ASSERT_EQ(first.status, Status::acquired);
    HelperLockAttempt other = HelperLock::acquire(home.path() / "other");
    ASSERT_EQ(other.status, Status::acquired);

    {
        HelperLock moved = std::move(*first.lock);
        first.lock.reset();
        EXPECT_EQ(probe(), Result::helperRunning) << "the moved-from lock released the file";

        *other.lock = std::move(moved);
        EXPECT_EQ(HelperLock::probe(home.path() / "other").result, Result::noHelper)
            << "assigning over a lock must release the one it held";
        EXPECT_EQ(probe(), Result::helperRunning);
    }
    EXPECT_EQ(probe(), Result::helperRunning) << "the moved-to lock still holds it";

    other.lock.reset();
    EXPECT_EQ(probe(), Result::noHelper);
}

enum class HolderEnd { exits, aborts, isKilled };

// A helper in its own process: the lock must go with it however it ends, since nothing else
// would ever release it.
class HelperLockHolderEnd : public HelperLockTest, public testing::WithParamInterface<HolderEnd> {
  protected:
    // Forks a child that takes the lock, reports it through a pipe and then waits until
    // `release` is closed before ending as the parameter says; a killed child waits forever.
    pid_t startHolder(int& release) {
        int ready[2];
        int proceed[2];
        if (::pipe(ready) != 0 || ::pipe(proceed) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return -1;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(proceed[1]);
            HelperLockAttempt attempt = HelperLock::acquire(sharedFolder);
            const char acquired = attempt.status == Status::acquired ? 1 : 0;
            (void)!::write(ready[1], &acquired, 1);
            char ignored;
            (void)!::read(proceed[0], &ignored, 1);
            endAsTheParameterSays();
        }
        ::close(ready[1]);
        ::close(proceed[0]);
        char acquired = 0;
        EXPECT_EQ(::read(ready[0], &acquired, 1), 1);
        EXPECT_EQ(acquired, 1) << "the child did not get the lock";
        ::close(ready[0]);
        release = proceed[1];
        return child;
    }

    [[noreturn]] static void endAsTheParameterSays() {
        switch (GetParam()) {
            case HolderEnd::exits:
                ::_exit(0);
            case HolderEnd::aborts: {
                const rlimit noCoreDump{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCoreDump);
                std::abort();
            }
            case HolderEnd::isKilled:
                break;
        }
        for (;;) {
            ::pause();
        }
    }
};

TEST_P(HelperLockHolderEnd, ReleasesTheLock) {
    int release = -1;
    const pid_t holder = startHolder(release);
    ASSERT_GT(holder, 0);
    EXPECT_EQ(probe(), Result::helperRunning);

    if (GetParam() == HolderEnd::isKilled) {
        ::kill(holder, SIGKILL);
    }
    ::close(release);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);

    EXPECT_EQ(probe(), Result::noHelper);
}

std::string holderEndName(const testing::TestParamInfo<HolderEnd>& end) {
    constexpr const char* kNames[] = {"exits", "aborts", "isKilled"};
    return kNames[static_cast<int>(end.param)];
}

INSTANTIATE_TEST_SUITE_P(HolderEnds, HelperLockHolderEnd,
                         testing::Values(HolderEnd::exits, HolderEnd::aborts, HolderEnd::isKilled),
                         holderEndName);

TEST_F(HelperLockTest, ProgramStartedByTheHolderDoesNotInheritTheLock) {
    HelperLockAttempt holder = HelperLock::acquire(sharedFolder);
    ASSERT_EQ(holder.status, Status::acquired);
    pid_t child = 0;
    char sleepPath[] = "/bin/sleep";
    char duration[] = "60";
    char* arguments[] = {sleepPath, duration, nullptr};
    ASSERT_EQ(::posix_spawn(&child, sleepPath, nullptr, nullptr, arguments, environ), 0);

    holder.lock.reset();
    const Result whileChildRuns = probe();
    const bool childWasRunning = ::waitpid(child, nullptr, WNOHANG) == 0;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    ASSERT_TRUE(childWasRunning);
    EXPECT_EQ(whileChildRuns, Result::noHelper);
}

TEST_F(HelperLockTest, SharedFolderThatCannotBeCreatedIsReported) {
    std::ofstream(home.path() / "share") << "a file where a folder should be";

    const HelperLockAttempt attempt = HelperLock::acquire(sharedFolder);
    const HelperLockProbe probed = HelperLock::probe(sharedFolder);

    EXPECT_EQ(attempt.status, Status::folderFailed);
    EXPECT_FALSE(attempt.errorDescription.empty());
    EXPECT_FALSE(attempt.lock.has_value());
    EXPECT_EQ(probed.result, Result::folderFailed);
    EXPECT_FALSE(probed.errorDescription.empty());
}

TEST_F(HelperLockTest, LockFileThatCannotBeOpenedIsReported) {
    fs::create_directories(sharedFolder / "helper.lock");

    const HelperLockAttempt attempt = HelperLock::acquire(sharedFolder);
    const HelperLockProbe probed = HelperLock::probe(sharedFolder);

    EXPECT_EQ(attempt.status, Status::openFailed);
    EXPECT_EQ(attempt.errorDescription, std::strerror(EISDIR));
    EXPECT_FALSE(attempt.lock.has_value());
    EXPECT_EQ(probed.result, Result::openFailed);
    EXPECT_EQ(probed.errorDescription, std::strerror(EISDIR));
}

}  // namespace
}  // namespace quorelle

namespace quorelle {
namespace {

class HelperLockProberTest : public testing::Test {
  protected:
    test::TemporaryDirectory home;
    std::filesystem::path sharedFolder = home.path() / "share" / "Quorelle";
    HelperLockProber prober{sharedFolder};
};

TEST_F(HelperLockProberTest, FollowsHelpersComingAndGoingWithoutStandingInTheirWay) {
    EXPECT_EQ(prober.probe().result, HelperLockProbe::Result::noHelper);
    {
        HelperLockAttempt helper = HelperLock::acquire(sharedFolder);
        ASSERT_EQ(helper.status, HelperLockAttempt::Status::acquired) << "probing left it locked";
        EXPECT_EQ(prober.probe().result, HelperLockProbe::Result::helperRunning);
        EXPECT_EQ(prober.probe().result, HelperLockProbe::Result::helperRunning);
    }
    EXPECT_EQ(prober.probe().result, HelperLockProbe::Result::noHelper);
    EXPECT_EQ(HelperLock::acquire(sharedFolder).status, HelperLockAttempt::Status::acquired);
}

// A helper started after the file was removed locks a new file of the same name; the old one
// that the prober may still hold open is nobody's lock any more.
TEST_F(HelperLockProberTest, FollowsTheLockFileThatTheNameStandsForNow) {
    ASSERT_EQ(prober.probe().result, HelperLockProbe::Result::noHelper);
    std::filesystem::remove_all(sharedFolder);

    HelperLockAttempt helper = HelperLock::acquire(sharedFolder);
    ASSERT_EQ(helper.status, HelperLockAttempt::Status::acquired);

    EXPECT_EQ(prober.probe().result, HelperLockProbe::Result::helperRunning);
}

TEST_F(HelperLockProberTest, UnusableFolderIsReportedOnEveryProbe) {
    std::ofstream(home.path() / "file") << "not a folder";
    HelperLockProber blocked(home.path() / "file" / "Quorelle");

    for (int attempt = 0; attempt < 2; ++attempt) {
        const HelperLockProbe probed = blocked.probe();
        EXPECT_EQ(probed.result, HelperLockProbe::Result::folderFailed);
        EXPECT_EQ(probed.errorDescription, "the folder " +
                                               (home.path() / "file" / "Quorelle").string() +
                                               " cannot be used (Not a directory)");
    }
}

}  // namespace
}  // namespace quorelle
