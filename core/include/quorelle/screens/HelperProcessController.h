#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "quorelle/config/HelperLock.h"
#include "quorelle/helper/HelperStatus.h"
#include "quorelle/ports/FolderWatcher.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/ProcessRunner.h"
#include "quorelle/support/Observable.h"

namespace quorelle {

// Keeps a background helper running: starts one whenever the helper lock shows that none
// runs, and sets and clears the marker that keeps the helper's actions quiet while the
// calibration screen is open. It reports through its log lines, and passes on what the running
// helper says about itself each time it looks at the lock. Main thread only.
class HelperProcessController {
  public:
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
                            ProcessRunner& processes, Logger& logger);
    HelperProcessController(const HelperProcessController&) = delete;
    HelperProcessController& operator=(const HelperProcessController&) = delete;
    ~HelperProcessController();

    // True when a helper runs or was just started. Never more than one helper is starting: a
    // helper started here has 5 seconds to take its lock before the lock is looked at again,
    // and while it lives without having taken the lock, no other is started (it is looked at
    // again every 5 seconds until it has taken the lock or ended). Reads the helper's status on
    // the way.
    bool launchIfNeeded();
    // The first candidate that is an executable file.
    std::optional<std::filesystem::path> helperExecutablePath() const;
    bool isHelperRunning();
    void setActionsSuppressed(bool suppressed) const;

    // What the helper holding the lock last wrote about itself; none while no helper holds it
    // (a dead helper's file is stale) or its file cannot be read.
    const std::optional<HelperStatus>& helperStatus() const { return helperStatus_.get(); }
    [[nodiscard]] Observable<std::optional<HelperStatus>>::Subscription observeHelperStatus(
        Observable<std::optional<HelperStatus>>::Observer observer) {
        return helperStatus_.subscribe(std::move(observer));
    }

    // From now on, for as long as this controller lives, calls launchIfNeeded whenever the
    // shared folder reports that a helper may have ended (a close or removal of its lock, the
    // folder itself changing), or every 5 seconds where the folder cannot be watched, and
    // reads the helper's status whenever the helper rewrites it. A second call changes nothing.
    void startWatchdog(MainQueue& queue, FolderWatcher& watcher);

  private:
    void followFolderChange(const FolderChange& change);
    void fallBackToChecking(std::error_code error);
    void scheduleWatchdogTick();
    void giveLaunchedHelperTime();
    void waitForLaunchedHelper();
    void readHelperStatus(bool helperIsRunning);
    void readLaunchedHelpersStatus();
    std::optional<HelperStatus> readStatusFile() const;
    void publishHelperStatus(std::optional<HelperStatus> status);

    std::filesystem::path sharedFolder_;
    std::vector<std::filesystem::path> executableCandidates_;
    ProcessRunner& processes_;
    CategoryLogger logger_;
    HelperLockProber lockProber_;
    MainQueue* queue_ = nullptr;
    bool isChecking_ = false;
    std::shared_ptr<WorkItem> watchdogTick_;
    // The helper started here, until it is seen holding the lock or has ended.
    struct LaunchedHelper {
        long pid;
        std::unique_ptr<LaunchedProcess> process;
        bool toldWaiting = false;
    };
    std::optional<LaunchedHelper> launchedHelper_;
    // Set while the helper just started has time to take its lock before the next look.
    std::shared_ptr<WorkItem> launchGrace_;
    Observable<std::optional<HelperStatus>> helperStatus_{std::nullopt};
};

}  // namespace quorelle
