/*
 * Starts the diag tool's record command against scripted frameworks and checks what it writes, how
 * it ends and that its output can be replayed. The recording test starts a child that runs on,
 * polls its output file until the scripted frames have arrived, then signals it and reads the exit
 * status, in that order. The same file then goes through the replay command, which ties the
 * formats of the two commands together. The failure test needs no signal, since those runs end by
 * themselves, so it uses runDiag.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DiagFixture.h"
#include "support/TemporaryDirectory.h"

extern char** environ;

namespace quorelle::test {
namespace {

using ::testing::DoubleNear;
using ::testing::HasSubstr;

// The scripted trackpad's frames: three touches of four frames each.
constexpr std::size_t kScriptedFrameCount = 12;

// quorelle-diag record running as a real process until it is told to stop, its standard
// output and error going to files.
class RecordingProcess {
  public:
    RecordingProcess(const std::vector<std::string>& arguments,
                     const std::filesystem::path& standardOutput,
                     const std::filesystem::path& standardError) {
        std::vector<std::string> commandLine = {QUORELLE_DIAG_PATH};
        commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // The pointers lead into commandLine's strings, so that vector must not change from here
        // until the spawn is done.
        for (std::string& argument : commandLine) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, standardError.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn reports failure through its return value and may leave pid_ unspecified, so
        // -1 is set to mark that there is no child.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    RecordingProcess(const RecordingProcess&) = delete;
    RecordingProcess& operator=(const RecordingProcess&) = delete;
    ~RecordingProcess() {
        // A test that fails before it calls stop() leaves the child running. SIGKILL cannot be
        // caught or ignored, and stop() also reaps the child.
        if (pid_ > 0) {
            stop(SIGKILL);
        }
    }

    // Tells whether a child was started and not yet stopped. It does not notice a child that ended
    // by itself.
    bool isRunning() const { return pid_ > 0; }

    // Sends `signal` and waits for the end: the exit status, or 128 + the signal that
    // ended the process.
    int stop(int signal) {
        // Needs a started child: with pid_ at -1, kill would address every process the user may
        // signal.
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        // The process ID may be reused once the child is reaped, so it is forgotten here and the
        // destructor then does nothing.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
};

struct RecordCase {
    const char* name;
    int signal;
    bool toFile;
};

class RecordTest : public DiagFixture, public ::testing::WithParamInterface<RecordCase> {
  protected:
    std::filesystem::path path(const char* name) const { return folder_.path() / name; }

    // Whether `file` comes to hold `count` lines before the process could possibly still be
    // starting; the recorder flushes after every batch of frames.
    static bool waitForLines(const std::filesystem::path& file, std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string text = readFile(file.string());
            // Newlines are counted, so a last line that is only half written does not count yet.
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The base fixture's own folder is private, so this one holds the recording and the child's
    // output files.
    TemporaryDirectory folder_;
};

TEST_P(RecordTest, RecordsEveryFrameUntilStoppedAndTheRecordingReplaysToTheDoubleTap) {
    const RecordCase& recordCase = GetParam();
    // Without a file argument the recording goes to standard output, so the path is then the one
    // the child's output is sent to.
    const std::filesystem::path recording =
        recordCase.toFile ? path("recording.jsonl") : path("stdout.jsonl");
    std::vector<std::string> arguments = {"record", "--framework",
                                          QUORELLE_SCRIPTED_DOUBLE_TAP_FRAMEWORK};
    if (recordCase.toFile) {
        arguments.push_back(recording.string());
    }

    RecordingProcess process(arguments, path("stdout.jsonl"), path("stderr.txt"));
    ASSERT_TRUE(process.isRunning());
    // A signal sent before all twelve frames are written could cut the recording short.
    ASSERT_TRUE(waitForLines(recording, kScriptedFrameCount)) << readFile(path("stderr.txt"));
    // Zero means that the tool handled the signal and finished. Dying from it would give 130 for
    // SIGINT or 143 for SIGTERM.
    EXPECT_EQ(process.stop(recordCase.signal), 0) << readFile(path("stderr.txt"));

    const std::string text = readFile(recording.string());
    // The pad's values as it gave them, without the noise of widening its floats.
    EXPECT_THAT(text, HasSubstr(R"("normalizedPosition":{"x":0.1,"y":0.9},"size":1.0,)"));
    // Widened to double, the float 1.2 would print as 1.2000000476837158. The tolerant number
    // checks below would accept that, so the text has to be checked as well.
    EXPECT_THAT(text, HasSubstr(R"("majorAxis":1.2,)"));
    const auto lines = jsonLines(text);
    ASSERT_EQ(lines.size(), kScriptedFrameCount);
    EXPECT_EQ(lines[0].at("deviceID"), 3);
    EXPECT_EQ(lines[0].at("frame"), 1);
    EXPECT_EQ(lines[0].at("timestamp"), 100.0);
    const auto& contact = lines[0].at("contacts").at(0);
    EXPECT_EQ(contact.at("identifier"), 1);
    EXPECT_EQ(contact.at("state"), 3);
    EXPECT_THAT(contact.at("normalizedPosition").at("x").get<double>(), DoubleNear(0.1, 1e-6));
    EXPECT_THAT(contact.at("majorAxis").get<double>(), DoubleNear(1.2, 1e-6));
    // The fourth frame ends the first touch, and a frame without touches has no contacts member.
    EXPECT_FALSE(lines[3].contains("contacts"));

    const ProcessResult replay = runDiag({"replay", recording.string()});
    ASSERT_EQ(replay.exitCode, 0) << replay.standardError;
    const auto gestures = linesOfEvent(jsonLines(replay.standardOutput), "gesture");
    ASSERT_EQ(gestures.size(), 1U) << replay.standardOutput;
    EXPECT_EQ(gestures[0].at("corner"), "topLeft");
    EXPECT_EQ(gestures[0].at("pattern"), 2);
    EXPECT_THAT(gestures[0].at("timestamp").get<double>(), DoubleNear(100.36, 1e-9));
}

// Each signal is paired with one destination, not with both. The names become part of the test
// names.
INSTANTIATE_TEST_SUITE_P(Signals, RecordTest,
                         ::testing::Values(RecordCase{"InterruptedWritingAFile", SIGINT, true},
                                           RecordCase{"TerminatedWritingStandardOutput", SIGTERM,
                                                      false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
};

class RecordFailureTest : public DiagFixture {
  protected:
    TemporaryDirectory folder_;
};

TEST_F(RecordFailureTest, EndsAtOnceWhenThereIsNothingToRecord) {
    const std::string recording = (folder_.path() / "recording.jsonl").string();
    const std::vector<FailureCase> cases = {
        {"no trackpad",
         {"record", "--framework", QUORELLE_SCRIPTED_EMPTY_LIST_FRAMEWORK, recording},
         1,
         "no multitouch devices found"},
        {"no framework library",
         {"record", "--framework", missingPath(), recording},
         1,
         "cannot load the multitouch framework"},
        {"framework without a PATH", {"record", "--framework"}, 64, "Usage"},
        {"two files", {"record", recording, recording}, 64, "Usage"},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);

        const ProcessResult result = runDiag(failure.arguments);

        EXPECT_EQ(result.exitCode, failure.exitCode);
        EXPECT_THAT(result.standardError, HasSubstr(failure.message));
        EXPECT_TRUE(result.standardOutput.empty());
        // A failed start must not leave an empty recording behind. The path is shared, so a file
        // left by one case would also fail the cases after it.
        EXPECT_FALSE(std::filesystem::exists(recording));
    }
}

}  // namespace
}  // namespace quorelle::test
