#include "ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace quorelle::test {

namespace {

// Both ends of a pipe, closed when it goes away; neither end leaks into other children.
class Pipe {
  public:
    Pipe() {
        std::array<int, 2> ends{};
        if (::pipe2(ends.data(), O_CLOEXEC) == 0) {
            readEnd_ = ends[0];
            writeEnd_ = ends[1];
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeRead();
        closeWrite();
    }

    bool isOpen() const { return readEnd_ >= 0; }
    int readEnd() const { return readEnd_; }
    int writeEnd() const { return writeEnd_; }
    void closeRead() { closeEnd(readEnd_); }
    void closeWrite() { closeEnd(writeEnd_); }

  private:
    static void closeEnd(int& fd) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    int readEnd_ = -1;
    int writeEnd_ = -1;
};

// A child that exits without reading all of its input must not kill the caller with
// SIGPIPE: the signal is blocked in this thread while the child runs, and one that was
// raised by writing to the closed pipe is taken off again before the old mask returns.
class SigpipeBlock {
  public:
    SigpipeBlock() {
        sigset_t sigpipe;
        sigemptyset(&sigpipe);
        sigaddset(&sigpipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &sigpipe, &previous_);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;
    ~SigpipeBlock() {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1 && sigismember(&previous_, SIGPIPE) == 0) {
            sigset_t sigpipe;
            sigemptyset(&sigpipe);
            sigaddset(&sigpipe, SIGPIPE);
            const timespec noWait{};
            sigtimedwait(&sigpipe, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

  private:
    sigset_t previous_{};
};

int spawn(const std::string& program, const std::vector<std::string>& arguments, Pipe& input,
          Pipe& output, Pipe& error, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.readEnd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.writeEnd(), STDERR_FILENO);

    // The child starts with no blocked signals, whatever the caller's thread blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    const int result =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// Appends what can be read now; false once the pipe is at its end.
bool drain(int fd, std::string& into) {
    std::array<char, 4096> buffer{};
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    if (count < 0) {
        return errno == EINTR || errno == EAGAIN;
    }
    into.append(buffer.data(), static_cast<std::size_t>(count));
    return count > 0;
}

// Feeds the input and collects both outputs at once, so that a child blocked on a full
// pipe is never waited for while it waits for us.
void exchange(std::string_view standardInput, Pipe& input, Pipe& output, Pipe& error,
              ProcessResult& result) {
    ::fcntl(input.writeEnd(), F_SETFL, O_NONBLOCK);
    if (standardInput.empty()) {
        input.closeWrite();
    }
    while (output.readEnd() >= 0 || error.readEnd() >= 0) {
        std::array<pollfd, 3> watched{{{output.readEnd(), POLLIN, 0},
                                       {error.readEnd(), POLLIN, 0},
                                       {input.writeEnd(), POLLOUT, 0}}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (watched[0].revents != 0 && !drain(output.readEnd(), result.standardOutput)) {
            output.closeRead();
        }
        if (watched[1].revents != 0 && !drain(error.readEnd(), result.standardError)) {
            error.closeRead();
        }
        if (watched[2].revents != 0) {
            const ssize_t written =
                ::write(input.writeEnd(), standardInput.data(), standardInput.size());
            if (written > 0) {
                standardInput.remove_prefix(static_cast<std::size_t>(written));
            }
            if ((written < 0 && errno != EAGAIN && errno != EINTR) || standardInput.empty()) {
                input.closeWrite();
            }
        }
    }
}

int waitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return 127;
        }
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view standardInput) {
    ProcessResult result;
    SigpipeBlock sigpipeBlock;
    Pipe input, output, error;
    pid_t pid = 0;
    const int spawnError = (input.isOpen() && output.isOpen() && error.isOpen())
                               ? spawn(program, arguments, input, output, error, pid)
                               : errno;
    if (spawnError != 0) {
        result.exitCode = 127;
        result.standardError = "cannot run " + program + ": " + std::strerror(spawnError);
        return result;
    }
    // Only the child's copies may stay open, or the outputs would never reach their end.
    input.closeRead();
    output.closeWrite();
    error.closeWrite();
    exchange(standardInput, input, output, error, result);
    input.closeWrite();
    result.exitCode = waitForExit(pid);
    return result;
}

}  // namespace quorelle::test
