#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/actions/ActionDispatcher.h"
#include "quorelle/config/AppConfiguration.h"
#include "quorelle/config/HelperLock.h"
#include "quorelle/helper/HelperStatusReporter.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "quorelle/ports/Clock.h"
#include "quorelle/ports/FolderWatcher.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/SeatDevice.h"
#include "quorelle/ports/SystemNotifications.h"

namespace quorelle {

// The helper's main object: holds the single-instance lock, follows the configuration
// document (reading its bytes when the kernel reports a change to it, or by polling where the
// shared folder cannot be watched), drives the trackpad monitor from it, and decides for each
// gesture whether its action runs. While the user's login session is not the active one on
// its seat (another user is in front), the taps are not this user's: no action runs, and the
// devices held by the seat's permission are closed until the session is active again.
// It also decides whether the desktop is kept from clicking at the taps of gestures with an
// action: when the configuration asks for it, while the session is active, and unless the
// touchpad is needed as it is (the calibration screen's marker, a recording's lock).
// Main thread only.
//
// Scheduled work holds the runner weakly, so it lives in a shared_ptr: use create().
class HelperRunner : public std::enable_shared_from_this<HelperRunner> {
  public:
    struct Environment {
        MainQueue& queue;
        Clock& clock;
        Logger& logger;
        SystemNotifications& notifications;
        FolderWatcher& folderWatcher;
        ActionPorts actions;
        // What the helper tells the application through its status file; none writes no
        // status.
        DeviceAccess* deviceAccess;
        // Opened when the helper starts, closed while its session is inactive.
        std::vector<SeatDevice*> seatDevices = {};
    };

    static constexpr MainQueue::Duration kPollInterval{0.5};
    // How soon the touchpad recording lock is looked at again after it was found held.
    static constexpr MainQueue::Duration kRecordingLockRecheck{0.2};

    struct Settings {
        std::filesystem::path sharedFolder;
        std::string frameworkPath;
        ActionDispatcher::Settings dispatcher;
        // How often the document is read where the shared folder cannot be watched.
        MainQueue::Duration pollInterval = kPollInterval;
    };

    static constexpr const char* kAlreadyRunningMessage =
        "Another Quorelle helper is already running";
    static constexpr const char* kSessionInactiveMessage =
        "Session inactive: gestures are ignored until it is active again";
    static constexpr const char* kSessionActiveAgainMessage =
        "Session active again: gestures run their actions";

    // Loads the configuration; starts nothing.
    static std::shared_ptr<HelperRunner> create(Environment environment, Settings settings);

    // How the program ends when the helper has to end by itself: its lock is no longer the one
    // the shared folder's path leads to, so another helper runs, or is about to, for that folder.
    void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

    HelperRunner(const HelperRunner&) = delete;
    HelperRunner& operator=(const HelperRunner&) = delete;

    // The lock that makes this process the helper; none, with the reason logged, when another
    // one holds it or it cannot be taken, and this process must end. The helper program takes
    // it before anything else, so that a start-up held up later never leaves the application
    // thinking that no helper runs (and starting one more).
    static std::optional<HelperLock> acquireSingleInstanceLock(
        const std::filesystem::path& sharedFolder, Logger& logger);
    // Takes the lock, then starts as below; false when this process must end.
    bool start();
    // Starts tracking, the monitor and the configuration's following, holding `lock`.
    void start(HelperLock lock);
    // Reloads when the document's bytes changed since the last reload, or always when forced.
    void reloadConfiguration(bool force);
    void runAction(const TrackpadGesture& gesture);
    // Asks for the permission at most once per process, only when a configured action needs
    // it, and only while the session is active: the prompt is for the user in front, and the
    // devices it asks about are closed meanwhile.
    void requestAccessibilityPermissionForConfiguredActionsIfNeeded();

    const AppConfiguration& configuration() const { return configuration_; }
    const TrackpadMonitorService& monitor() const { return *monitor_; }

  private:
    HelperRunner(Environment environment, Settings settings);

    std::filesystem::path configurationFile() const;
    bool shouldWaitForTripleTap(TrackpadCorner corner) const;
    CornerTapFilterSettings cornerTapFilterSettings() const;
    // Hands the filter to the monitor when it changed, or always when forced (to try again
    // what could not start).
    void applyCornerTapFilter(bool force = false);
    void followConfigurationChanges();
    void followFolderChange(const FolderChange& change);
    void followRecordingLock();
    void fallBackToPolling(std::error_code error);
    void schedulePoll();
    bool endIfNoLongerTheFoldersHelper();
    bool mayRunFromShortcutsFolder();
    void followSessionActivity(bool active);
    void openSeatDevices();
    void startStatusReports(DeviceAccess& access);
    void followAccessChange(const HelperStatus& before, const HelperStatus& now);

    MainQueue& queue_;
    SystemNotifications& notifications_;
    FolderWatcher& folderWatcher_;
    const Clock& clock_;
    Logger& systemLogger_;
    CategoryLogger logger_;
    AccessibilityTrust& trust_;
    DeviceAccess* const deviceAccess_;
    const std::vector<SeatDevice*> seatDevices_;
    const std::filesystem::path sharedFolder_;
    const MainQueue::Duration pollInterval_;
    std::shared_ptr<TrackpadMonitorService> monitor_;
    ActionDispatcher dispatcher_;
    AppConfiguration configuration_;
    std::optional<std::string> configurationData_;
    std::optional<HelperLock> lock_;
    std::unique_ptr<HelperStatusReporter> statusReporter_;
    Observable<std::string>::Subscription monitorStatusSubscription_;
    std::optional<CornerTapFilterSettings> appliedCornerTapFilter_;
    std::function<void()> onEnd_;
    // Once it has ended it runs nothing, whenever the program itself goes.
    bool hasEnded_ = false;
    bool didRequestAccessibilityPermission_ = false;
    bool isPolling_ = false;
    // A session that was never reported keeps today's behaviour: gestures run.
    bool sessionIsActive_ = true;
};

}  // namespace quorelle
