#include "PosixProcessLauncher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "ArgumentVector.h"

extern char** environ;

namespace quorelle {

namespace {

// What the two children tell the launcher through the pipe. Each message is written with a
// single write() well under PIPE_BUF, so messages never interleave.
struct Message {
    enum class Kind : int { started, failed };
    Kind kind;
    long value;  // the grandchild's pid, or an errno value
};

// Only async-signal-safe calls from here until exec: the caller may have other threads, and
// after fork() one of them may have held a lock that nobody will ever release.
void send(int channel, Message::Kind kind, long value) {
    const Message message{kind, value};
    [[maybe_unused]] const ssize_t written = ::write(channel, &message, sizeof message);
}

[[noreturn]] void execWithNullStreams(const char* program, char* const argv[], int channel) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) {
        send(channel, Message::Kind::failed, errno);
        ::_exit(127);
    }
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (::dup2(null, stream) < 0) {
            send(channel, Message::Kind::failed, errno);
            ::_exit(127);
        }
    }
    if (null > STDERR_FILENO) {
        ::close(null);
    }
    ::execve(program, argv, environ);
    send(channel, Message::Kind::failed, errno);
    ::_exit(127);
}

// Stays until the launcher closes `release`: while it lives, the grandchild is its child and
// keeps its process identifier even if it ends at once, so the launcher's handle on it is
// taken on the right process.
[[noreturn]] void runIntermediate(const char* program, char* const argv[], int channel,
                                  int release) {
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
        send(channel, Message::Kind::failed, errno);
        ::_exit(1);
    }
    if (grandchild == 0) {
        // A session of its own: closing the terminal or pressing Ctrl+C where the application
        // was started must not end the helper with it.
        ::setsid();
        execWithNullStreams(program, argv, channel);
    }
    send(channel, Message::Kind::started, grandchild);
    ::close(channel);
    char ignored;
    while (::read(release, &ignored, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
}

// A process descriptor (pidfd) turns readable when its process ends, whoever reaps it.
class PidfdProcess final : public LaunchedProcess {
  public:
    explicit PidfdProcess(int descriptor) : descriptor_(descriptor) {}
    PidfdProcess(const PidfdProcess&) = delete;
    PidfdProcess& operator=(const PidfdProcess&) = delete;
    ~PidfdProcess() override {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    bool hasEnded() const override {
        pollfd ended{descriptor_, POLLIN, 0};
        return descriptor_ < 0 || ::poll(&ended, 1, 0) != 0;
    }

  private:
    int descriptor_;
};

// (The system call is made directly: this C library's header for it lacks C++ linkage.)
std::unique_ptr<LaunchedProcess> followProcess(long pid) {
    return std::make_unique<PidfdProcess>(
        static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0)));
}

void closeBoth(const int (&pipe)[2]) {
    ::close(pipe[0]);
    ::close(pipe[1]);
}

void reap(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

ProcessLaunch failure(int error) {
    return {std::nullopt, std::system_category().message(error)};
}

// Reads messages until both children have closed their end: the intermediate after telling
// the grandchild's identifier, the grandchild by a successful exec (the pipe is close-on-exec)
// or by exiting.
ProcessLaunch collectOutcome(int channel) {
    ProcessLaunch outcome{std::nullopt, "the launching process ended unexpectedly"};
    Message message{};
    std::size_t filled = 0;
    for (;;) {
        const ssize_t count =
            ::read(channel, reinterpret_cast<char*>(&message) + filled, sizeof message - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return outcome;
        }
        filled += static_cast<std::size_t>(count);
        if (filled < sizeof message) {
            continue;
        }
        filled = 0;
        if (message.kind == Message::Kind::failed) {
            return failure(static_cast<int>(message.value));
        }
        outcome = {message.value, {}};
    }
}

}  // namespace

ProcessLaunch PosixProcessLauncher::launch(const std::filesystem::path& executable,
                                           const std::vector<std::string>& arguments) {
    // Everything the children need is prepared here: they must not allocate.
    const std::string program = executable.string();
    const std::vector<char*> argv = argumentVector(program, arguments);

    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        return failure(errno);
    }
    int release[2];
    if (::pipe2(release, O_CLOEXEC) != 0) {
        const int error = errno;
        closeBoth(channel);
        return failure(error);
    }
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        const int error = errno;
        closeBoth(channel);
        closeBoth(release);
        return failure(error);
    }
    if (intermediate == 0) {
        ::close(channel[0]);
        ::close(release[1]);
        runIntermediate(program.c_str(), argv.data(), channel[1], release[0]);
    }
    ::close(channel[1]);
    ::close(release[0]);
    ProcessLaunch outcome = collectOutcome(channel[0]);
    ::close(channel[0]);
    if (outcome.processIdentifier) {
        outcome.process = followProcess(*outcome.processIdentifier);
    }
    ::close(release[1]);
    reap(intermediate);
    return outcome;
}

}  // namespace quorelle
