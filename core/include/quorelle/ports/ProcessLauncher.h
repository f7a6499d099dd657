#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quorelle {

// Tells whether a process that a launcher started has ended, without waiting for it. It holds
// on to that very process: a process identifier that has gone to another process in the
// meantime does not fool it.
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

// Starts a program in the background: no arguments, the caller's environment, and standard
// streams not shared with the caller. The caller never waits for it; it may ask whether it has
// ended.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    virtual ProcessLaunch launch(const std::filesystem::path& executable) = 0;
};

}  // namespace quorelle
