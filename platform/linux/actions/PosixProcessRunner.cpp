/*
 * Runs a program to its end and hands back its exit status and standard output, or starts one
 * without waiting for it. A run goes through a pipe: the child writes to it as its standard
 * output, and the caller reads to the end before it reaps the child. That order matters, because a
 * child that fills the pipe would block for good if its parent waited first. Starting is left to
 * the launcher, whose result is passed on unchanged.
 */
#include "PosixProcessRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "ArgumentVector.h"

extern char** environ;

namespace quorelle {

namespace {

// Ties the init and destroy calls to a scope, so that every return from run() releases the
// actions. Copying is ruled out because two owners would destroy the same object.
class SpawnFileActions {
  public:
    SpawnFileActions() { posix_spawn_file_actions_init(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions_); }

    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
};

std::string readToEnd(int fd) {
    std::string content;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that every copy of the writing end is closed. A read error ends the loop too,
        // and what has arrived so far is returned.
        if (count <= 0) {
            return content;
        }
        content.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

// A program ended by a signal reports 128 + the signal number, as shells do, so that it
// never passes for a success.
std::optional<int> waitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

std::optional<ProcessOutput> PosixProcessRunner::run(const std::string& program,
                                                     const std::vector<std::string>& arguments) {
    std::array<int, 2> output{};
    if (::pipe2(output.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    SpawnFileActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate does not inherit close-on-exec, so the program keeps its standard output while
    // both original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(actions.get(), output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::vector<char*> argv = argumentVector(program, arguments);
    pid_t pid = 0;
    const int spawnError =
        posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
    // Only the child may keep the writing end, or the output would never reach its end.
    ::close(output[1]);
    // posix_spawn returns its error number. No child exists then, so there is nothing to reap.
    if (spawnError != 0) {
        ::close(output[0]);
        return std::nullopt;
    }
    std::string standardOutput = readToEnd(output[0]);
    ::close(output[0]);
    const std::optional<int> exitStatus = waitForExit(pid);
    if (!exitStatus) {
        return std::nullopt;
    }
    return ProcessOutput{*exitStatus, std::move(standardOutput)};
}

ProcessLaunch PosixProcessRunner::start(const std::string& program,
                                        const std::vector<std::string>& arguments) {
    return launcher_.launch(program, arguments);
}

}  // namespace quorelle
