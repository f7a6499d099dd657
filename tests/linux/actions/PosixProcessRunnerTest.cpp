#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "PosixProcessRunner.h"
#include "support/ReadFile.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

struct RunCase {
    const char* description;
    std::vector<std::string> arguments;
    int exitStatus;
    std::string standardOutput;
};

// gtest finds this overload through argument-dependent lookup and prints the description where it
// would otherwise dump the bytes of the struct.
void PrintTo(const RunCase& runCase, std::ostream* stream) {
    *stream << runCase.description;
}

class PosixProcessRunnerRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(PosixProcessRunnerRun, ReportsExitStatusAndStandardOutputOnly) {
    PosixProcessRunner runner;
    const auto output = runner.run("/bin/sh", GetParam().arguments);
    ASSERT_TRUE(output.has_value());
    EXPECT_EQ(output->exitStatus, GetParam().exitStatus);
    EXPECT_EQ(output->standardOutput, GetParam().standardOutput);
}

// A child ended by a signal counts as 128 plus the signal number, as in a shell: SIGTERM is 15, so
// 143. In the last case "sh" becomes $0, which is why "$@" starts at "two words".
INSTANTIATE_TEST_SUITE_P(
    Cases, PosixProcessRunnerRun,
    ::testing::Values(RunCase{"Success", {"-c", "echo out; echo err >&2"}, 0, "out\n"},
                      RunCase{"Failure", {"-c", "echo partial; exit 3"}, 3, "partial\n"},
                      RunCase{"KilledBySignal", {"-c", "kill -TERM $$"}, 128 + SIGTERM, ""},
                      // Standard input is not the caller's: a reader sees its end at once.
                      RunCase{"EmptyStandardInput", {"-c", "cat; echo done"}, 0, "done\n"},
                      RunCase{"ArgumentsArriveUnchanged",
                              {"-c", "printf '%s|' \"$@\"", "sh", "two words", "it's \"quoted\"",
                               "$HOME"},
                              0,
                              "two words|it's \"quoted\"|$HOME|"}),
    [](const auto& testCase) { return std::string(testCase.param.description); });

// More output than a pipe holds: the runner must read while the child writes.
TEST(PosixProcessRunner, ReadsOutputLargerThanAPipe) {
    PosixProcessRunner runner;
    const auto output = runner.run("/bin/sh", {"-c", "head -c 300000 /dev/zero"});
    ASSERT_TRUE(output.has_value());
    EXPECT_EQ(output->exitStatus, 0);
    EXPECT_EQ(output->standardOutput.size(), 300000U);
}

TEST(PosixProcessRunner, MissingProgramIsNotStarted) {
    PosixProcessRunner runner;
    EXPECT_EQ(runner.run("/nonexistent/quorelle-shortcuts", {"list"}), std::nullopt);
    // With WNOHANG, 0 would mean a child is still running and a positive number one that waited to
    // be reaped; -1 means there is none.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

bool waitForContent(const std::filesystem::path& file, const std::string& expected) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (test::readFile(file) == expected) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(PosixProcessRunner, StartedProgramRunsAndLeavesNoChildBehind) {
    test::TemporaryDirectory folder;
    const auto marker = folder.path() / "marker";
    PosixProcessRunner runner;

    runner.start("/bin/sh", {"-c", "echo \"$1\" > \"$2\"", "sh", "ran", marker.string()});

    ASSERT_TRUE(waitForContent(marker, "ran\n"));
    // Cleared first so that ECHILD below can come from this waitpid call and not from an earlier
    // failure.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(PosixProcessRunner, StartingAMissingProgramLeavesNoChildBehind) {
    PosixProcessRunner runner;
    runner.start("/nonexistent/quorelle-shortcuts", {"run", "x"});
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace quorelle
