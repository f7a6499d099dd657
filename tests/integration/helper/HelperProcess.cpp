/*
 * Starts a program with posix_spawn, follows it by polling and reads back what it wrote to
 * standard error. The exit status is the shared state: isRunning() fills it when it reaps the
 * child, and waitForExit() and the destructor both go through isRunning(). An empty status
 * therefore means that no end has been seen yet.
 */
#include "HelperProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "support/ReadFile.h"

namespace quorelle::test {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// The result points into `strings`, which must outlive it unchanged; the closing null marks the
// end of the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& text : strings) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // Checked only after the condition has failed, so even a zero timeout tests it once.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

bool holdsFlock(pid_t pid, const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        return false;
    }
    std::ifstream locks("/proc/locks");
    // The colon and the space enclose the whole inode field, so inode 56 does not match a line
    // with 156.
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("FLOCK") != std::string::npos &&
            line.find(" " + std::to_string(pid) + " ") != std::string::npos &&
            line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}

HelperProcess::HelperProcess(const std::string& program,
                             const std::vector<std::string>& environment,
                             std::filesystem::path standardErrorFile)
    : standardErrorFile_(std::move(standardErrorFile)) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, standardErrorFile_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> arguments{program};
    std::vector<std::string> variables = environment;
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointers(arguments).data(),
                    pointers(variables).data()) != 0) {
        // With a status already set, isRunning() returns false at once, and the destructor never
        // reaches kill() with -1, which would signal every process it may.
        pid_ = -1;
        exitStatus_ = 127;
    }
    posix_spawn_file_actions_destroy(&actions);
}

HelperProcess::~HelperProcess() {
    if (isRunning()) {
        kill(pid_, SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie.
        waitpid(pid_, nullptr, 0);
    }
}

bool HelperProcess::isRunning() {
    // A reaped pid may be reused, so it is not waited for again.
    if (exitStatus_) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) {
        return true;
    }
    // As shells report it: death by SIGKILL (9) gives 137.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

std::optional<int> HelperProcess::waitForExit(std::chrono::milliseconds timeout) {
    // The result can be dropped, since on a timeout exitStatus_ is still empty.
    eventually([this] { return !isRunning(); }, timeout);
    return exitStatus_;
}

std::string HelperProcess::standardError() const {
    return readFile(standardErrorFile_);
}

}  // namespace quorelle::test
