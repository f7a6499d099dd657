#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "quorelle/helper/HelperStatus.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/screens/ProcessLauncher.h"
#include "quorelle/support/Observable.h"

namespace quorelle {

// Keeps a background helper running: starts one whenever the helper lock shows that none
// runs, and sets and clears the marker that keeps the helper's actions quiet while the
// calibration screen is open. It reports through its log lines, and passes on what the running
// helper says about itself each time it looks at the lock. Main thread only.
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

    // True when a helper runs or was just started. Reads the helper's status on the way.
    bool launchIfNeeded();
    // The first candidate that is an executable file.
    std::optional<std::filesystem::path> helperExecutablePath() const;
    bool isHelperRunning() const;
    void setActionsSuppressed(bool suppressed) const;

    // What the helper holding the lock last wrote about itself; none while no helper holds it
    // (a dead helper's file is stale) or its file cannot be read.
    const std::optional<HelperStatus>& helperStatus() const { return helperStatus_.get(); }
    [[nodiscard]] Observable<std::optional<HelperStatus>>::Subscription observeHelperStatus(
        Observable<std::optional<HelperStatus>>::Observer observer) {
        return helperStatus_.subscribe(std::move(observer));
    }

    // Calls launchIfNeeded every 5 seconds from now on, for as long as this controller lives;
    // a second call changes nothing.
    void startWatchdog(MainQueue& queue);

  private:
    void scheduleWatchdogTick(MainQueue& queue);
    void readHelperStatus(bool helperIsRunning);

    std::filesystem::path sharedFolder_;
    std::vector<std::filesystem::path> executableCandidates_;
    ProcessLauncher& launcher_;
    CategoryLogger logger_;
    std::shared_ptr<WorkItem> watchdogTick_;
    Observable<std::optional<HelperStatus>> helperStatus_{std::nullopt};
};

}  // namespace quorelle
