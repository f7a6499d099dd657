#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/screens/ProcessLauncher.h"

namespace quorelle {

// Keeps a background helper running: starts one whenever the helper lock shows that none
// runs, and sets and clears the marker that keeps the helper's actions quiet while the
// calibration screen is open. It reports only through its log lines. Main thread only.
class HelperProcessController {
  public:
    static constexpr MainQueue::Duration kWatchdogInterval{5.0};

    // Where the helper may be, best first, for the application binary at
    // `applicationExecutable`: the installed layout, the same folder, then the helper of the
    // build tree (skipped when empty).
    static std::vector<std::filesystem::path> executableCandidates(
        const std::filesystem::path& applicationExecutable,
        const std::filesystem::path& buildTreeHelper);

    HelperProcessController(std::filesystem::path sharedFolder,
                            std::vector<std::filesystem::path> executableCandidates,
                            ProcessLauncher& launcher, Logger& logger);
    HelperProcessController(const HelperProcessController&) = delete;
    HelperProcessController& operator=(const HelperProcessController&) = delete;
    ~HelperProcessController();

    // True when a helper runs or was just started.
    bool launchIfNeeded();
    // The first candidate that is an executable file.
    std::optional<std::filesystem::path> helperExecutablePath() const;
    bool isHelperRunning() const;
    void setActionsSuppressed(bool suppressed) const;

    // Calls launchIfNeeded every 5 seconds from now on, for as long as this controller lives;
    // a second call changes nothing.
    void startWatchdog(MainQueue& queue);

  private:
    void scheduleWatchdogTick(MainQueue& queue);

    std::filesystem::path sharedFolder_;
    std::vector<std::filesystem::path> executableCandidates_;
    ProcessLauncher& launcher_;
    CategoryLogger logger_;
    std::shared_ptr<WorkItem> watchdogTick_;
};

}  // namespace quorelle
