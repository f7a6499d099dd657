#include "quorelle/screens/PosixProcessLauncher.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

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

[[noreturn]] void runIntermediate(const char* program, char* const argv[], int channel) {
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
    ::_exit(0);
}

void reap(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

ProcessLaunch failure(int error) {
    return {std::nullopt, std::system_category().message(error)};
}

// Reads messages until both children have closed their end: the intermediate by exiting,
// the grandchild by a successful exec (the pipe is close-on-exec) or by exiting.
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

ProcessLaunch PosixProcessLauncher::launch(const std::filesystem::path& executable) {
    return launch(executable, {});
}

ProcessLaunch PosixProcessLauncher::launch(const std::filesystem::path& executable,
                                           const std::vector<std::string>& arguments) {
    // Everything the children need is prepared here: they must not allocate.
    const std::string program = executable.string();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        return failure(errno);
    }
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        const int error = errno;
        ::close(channel[0]);
        ::close(channel[1]);
        return failure(error);
    }
    if (intermediate == 0) {
        ::close(channel[0]);
        runIntermediate(program.c_str(), argv.data(), channel[1]);
    }
    ::close(channel[1]);
    ProcessLaunch outcome = collectOutcome(channel[0]);
    ::close(channel[0]);
    reap(intermediate);
    return outcome;
}

}  // namespace quorelle
