#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "quorelle/config/HelperLock.h"
#include "quorelle/ports/FolderWatcher.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/screens/ProcessLauncher.h"

namespace quorelle {

// Keeps a background helper running: starts one whenever the helper lock shows that none
// runs, and sets and clears the marker that keeps the helper's actions quiet while the
// calibration screen is open. It reports only through its log lines. Main thread only.
class HelperProcessController {
  public:
    using SharedFileObserver = std::function<void(const FolderChange& change)>;

    // How often the watchdog checks where the shared folder cannot be watched, and how long a
    // helper just started has to take its lock before the next check.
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

    // True when a helper runs or was just started. Once the watchdog runs, a helper started
    // by it has 5 seconds to take its lock before another is started.
    bool launchIfNeeded();
    // The first candidate that is an executable file.
    std::optional<std::filesystem::path> helperExecutablePath() const;
    bool isHelperRunning();
    void setActionsSuppressed(bool suppressed) const;

    // From now on, for as long as this controller lives, calls launchIfNeeded whenever the
    // shared folder reports that a helper may have ended (a close or removal of its lock, the
    // folder itself changing), or every 5 seconds where the folder cannot be watched. A
    // second call changes nothing.
    void startWatchdog(MainQueue& queue, FolderWatcher& watcher);
    // Hears of every change in the shared folder that the watchdog hears of, for following
    // its other files too.
    void setSharedFileObserver(SharedFileObserver observer);

  private:
    void followFolderChange(const FolderChange& change);
    void fallBackToChecking(std::error_code error);
    void scheduleWatchdogTick();
    void giveLaunchedHelperTime();

    std::filesystem::path sharedFolder_;
    std::vector<std::filesystem::path> executableCandidates_;
    ProcessLauncher& launcher_;
    CategoryLogger logger_;
    HelperLockProber lockProber_;
    MainQueue* queue_ = nullptr;
    SharedFileObserver sharedFileObserver_;
    bool isChecking_ = false;
    std::shared_ptr<WorkItem> watchdogTick_;
    // Set while a helper just started has not had the time to take its lock.
    std::shared_ptr<WorkItem> launchGrace_;
};

}  // namespace quorelle
