#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorelle {

struct ProcessLaunch {
    // Present exactly when the process was started.
    std::optional<long> processIdentifier;
    // Why it could not be started; empty on success.
    std::string errorDescription;
};

// Starts a program in the background: no arguments, the caller's environment, and standard
// streams not shared with the caller. The caller keeps no handle and never waits.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    virtual ProcessLaunch launch(const std::filesystem::path& executable) = 0;
};

}  // namespace quorelle
