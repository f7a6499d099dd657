#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorelle {

struct ProcessOutput {
    int exitStatus;
    std::string standardOutput;
};

// Tells whether a process that was started has ended, without waiting for it. It holds on to
// that very process: a process identifier that has gone to another process in the meantime
// does not fool it.
class LaunchedProcess {
  public:
    virtual ~LaunchedProcess() = default;
    // Also true when the process cannot be followed at all.
    virtual bool hasEnded() const = 0;
};

struct ProcessLaunch {
    // Present exactly when the process was started.
    std::optional<long> processIdentifier;
    // Why it could not be started; empty on success.
    std::string errorDescription;
    // Present exactly when the process was started.
    std::unique_ptr<LaunchedProcess> process = nullptr;
};

// Child processes, with the caller's environment. Arguments reach the program unchanged, each
// as one argument.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;

    // Runs the program, reads its standard output to the end and waits for it to exit; absent
    // when it could not be started. Its standard error is discarded.
    virtual std::optional<ProcessOutput> run(const std::string& program,
                                             const std::vector<std::string>& arguments) = 0;
    // Starts the program in the background, with standard streams not shared with the caller,
    // and returns at once. The caller never waits for it; it may ask whether it has ended.
    virtual ProcessLaunch start(const std::string& program,
                                const std::vector<std::string>& arguments) = 0;
};

}  // namespace quorelle
