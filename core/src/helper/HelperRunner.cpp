#include "quorelle/helper/HelperRunner.h"

#include <unistd.h>

#include <sstream>

#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/PrivateFolder.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/config/SuppressionMarker.h"
#include "quorelle/config/TouchpadRecordingLock.h"

namespace quorelle {

namespace {

// A file that cannot be read counts as absent; why does not matter to the poll.
std::optional<std::string> readAllBytes(const std::filesystem::path& file) {
    std::string bytes;
    if (readFileContents(file, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool hasEnabledAction(const std::optional<AssignedAction>& slot) {
    return slot && slot->isEnabled;
}

std::string secondsText(MainQueue::Duration interval) {
    std::ostringstream text;
    text << interval.count();
    return text.str();
}

}  // namespace

std::shared_ptr<HelperRunner> HelperRunner::create(Environment environment, Settings settings) {
    return std::shared_ptr<HelperRunner>(new HelperRunner(environment, std::move(settings)));
}

HelperRunner::HelperRunner(Environment environment, Settings settings)
    : queue_(environment.queue),
      notifications_(environment.notifications),
      folderWatcher_(environment.folderWatcher),
      clock_(environment.clock),
      systemLogger_(environment.logger),
      logger_(environment.logger, "Quorelle", "Helper"),
      trust_(environment.actions.trust),
      deviceAccess_(environment.deviceAccess),
      seatDevices_(std::move(environment.seatDevices)),
      sharedFolder_(std::move(settings.sharedFolder)),
      pollInterval_(settings.pollInterval),
      monitor_(TrackpadMonitorService::create(std::move(settings.frameworkPath), environment.queue,
                                              environment.clock, environment.logger,
                                              &environment.notifications)),
      dispatcher_(environment.actions, environment.queue, environment.logger,
                  std::move(settings.dispatcher)),
      configuration_(ConfigurationStore(configurationFile()).configuration()) {}

bool HelperRunner::start() {
    std::optional<HelperLock> lock = acquireSingleInstanceLock(sharedFolder_, systemLogger_);
    if (!lock) {
        return false;
    }
    start(std::move(*lock));
    return true;
}

void HelperRunner::start(HelperLock lock) {
    lock_ = std::move(lock);
    dispatcher_.startTrackingApplications();
    monitor_->installWakeRecovery();

    std::weak_ptr<HelperRunner> weakSelf = weak_from_this();
    monitor_->setShouldWaitForTripleTap([weakSelf](TrackpadCorner corner) {
        const auto self = weakSelf.lock();
        return self && self->shouldWaitForTripleTap(corner);
    });
    monitor_->setOnGesture([weakSelf](const TrackpadGesture& gesture) {
        if (const auto self = weakSelf.lock()) {
            self->runAction(gesture);
        }
    });
    // Whatever the configuration and the session: letting go of a held key is never wrong.
    monitor_->setOnTouchBegan([weakSelf] {
        if (const auto self = weakSelf.lock()) {
            self->dispatcher_.touchBegan();
        }
    });
    notifications_.observeSessionActivity([weakSelf](bool active) {
        if (const auto self = weakSelf.lock()) {
            self->followSessionActivity(active);
        }
    });

    if (deviceAccess_ != nullptr) {
        startStatusReports(*deviceAccess_);
    }
    // Watching begins before the first read, so that no save in between goes unnoticed.
    followConfigurationChanges();
    reloadConfiguration(true);
    // Now rather than at the first use, since a desktop takes a moment to notice a new device.
    openSeatDevices();
    logger_.info("Quorelle helper started");
}

std::optional<HelperLock> HelperRunner::acquireSingleInstanceLock(
    const std::filesystem::path& sharedFolder, Logger& logger) {
    const CategoryLogger helperLogger(logger, "Quorelle", "Helper");
    HelperLockAttempt attempt = HelperLock::acquire(sharedFolder);
    switch (attempt.status) {
        case HelperLockAttempt::Status::acquired:
            return std::move(attempt.lock);
        case HelperLockAttempt::Status::folderFailed:
            helperLogger.error("Could not create helper support directory: " +
                               attempt.errorDescription);
            break;
        case HelperLockAttempt::Status::openFailed:
            helperLogger.error("Could not open helper lock file");
            break;
        case HelperLockAttempt::Status::heldElsewhere:
            break;
    }
    helperLogger.info(kAlreadyRunningMessage);
    return std::nullopt;
}

void HelperRunner::reloadConfiguration(bool force) {
    std::optional<std::string> bytes = readAllBytes(configurationFile());
    if (!force && bytes == configurationData_) {
        return;
    }
    configurationData_ = std::move(bytes);
    // Only here, not at construction, does the store say why a document is refused: once at
    // start and once for each new content.
    configuration_ = ConfigurationStore(configurationFile(), clock_, logger_).configuration();
    requestAccessibilityPermissionForConfiguredActionsIfNeeded();

    if (configuration_.isEnabled) {
        const RecognizerConfiguration recognizer =
            configuration_.recognizer.recognizerConfiguration();
        if (monitor_->isRunning()) {
            monitor_->update(recognizer);
        } else {
            monitor_->start(recognizer);
        }
    } else if (monitor_->isRunning()) {
        monitor_->stop();
    }
    applyCornerTapFilter();
}

void HelperRunner::runAction(const TrackpadGesture& gesture) {
    // Checked before anything is logged: the taps belong to the user in front, and this
    // user's journal has no business recording them.
    if (!sessionIsActive_) {
        return;
    }
    logger_.info("Gesture detected corner=" + std::string(rawValue(gesture.corner)) +
                 " pattern=" + std::to_string(rawValue(gesture.pattern)));
    if (endIfNoLongerTheFoldersHelper()) {
        return;
    }
    if (!configuration_.isEnabled) {
        logger_.info("Ignoring gesture because shortcuts are disabled");
        return;
    }
    if (SuppressionMarker::exists(sharedFolder_)) {
        logger_.info("Ignoring gesture because actions are suppressed");
        return;
    }
    const std::optional<AssignedAction> action =
        configuration_.assignment(gesture.corner).slot(gesture.pattern);
    if (!action) {
        logger_.info("Ignoring gesture because no action is assigned");
        return;
    }
    if (action->kind.kindCase() == ActionKind::Case::runShortcut && !mayRunFromShortcutsFolder()) {
        return;
    }
    if (action->kind.needsAccessibility()) {
        // Readied here, before the dispatcher asks again, so that the line tells whether the
        // action's input will be sent.
        const bool isReady = trust_.prepareInputSynthesis();
        logger_.info(std::string("Dispatching accessibility action trusted=") +
                     (isReady ? "true" : "false"));
    } else {
        logger_.info("Dispatching action");
    }
    dispatcher_.run(*action, gesture);
}

// The shared folder's path may have been pointed at another folder (a symbolic link), or the
// lock file replaced: the application then finds no helper and starts one for what the path
// names now, so a tap would run twice. This one runs nothing more and ends, and the one for
// the folder that the path names now is the helper from here on. True when this helper has
// ended, now or before.
bool HelperRunner::endIfNoLongerTheFoldersHelper() {
    if (hasEnded_) {
        return true;
    }
    if (!lock_ || lock_->isNamedBy(sharedFolder_)) {
        return false;
    }
    logger_.error("The shared folder " + sharedFolder_.string() +
                  " no longer leads to this helper's lock; it ends, for the helper of the folder "
                  "it leads to now");
    hasEnded_ = true;
    lock_.reset();
    if (onEnd_) {
        onEnd_();
    }
    return true;
}

// A shortcut is a program, and one put there by another account would run as this one.
bool HelperRunner::mayRunFromShortcutsFolder() {
    const std::filesystem::path shortcuts = sharedFolder_ / SharedPaths::kShortcutsFolderName;
    const std::error_code error = checkPrivateFolder(shortcuts);
    if (error) {
        logger_.error("Shortcut not run: " + folderProblem(shortcuts, error));
    }
    return !error;
}

void HelperRunner::requestAccessibilityPermissionForConfiguredActionsIfNeeded() {
    if (!sessionIsActive_ || !configuration_.isEnabled || didRequestAccessibilityPermission_ ||
        !configuration_.hasEnabledAccessibilityAction() || trust_.prepareInputSynthesis()) {
        return;
    }
    // Set first: the prompt is shown at most once per process, whatever the user answers.
    didRequestAccessibilityPermission_ = true;
    if (!trust_.isTrusted()) {
        trust_.requestWithPrompt();
    }
}

std::filesystem::path HelperRunner::configurationFile() const {
    return sharedFolder_ / SharedPaths::kConfigurationFileName;
}

bool HelperRunner::shouldWaitForTripleTap(TrackpadCorner corner) const {
    return hasEnabledAction(configuration_.assignment(corner).tripleTap);
}

CornerTapFilterSettings HelperRunner::cornerTapFilterSettings() const {
    CornerTapFilterSettings settings;
    settings.recognizer = configuration_.recognizer.recognizerConfiguration();
    bool holdsAnyCorner = false;
    for (const TrackpadCorner corner : allTrackpadCorners) {
        const CornerAssignment assignment = configuration_.assignment(corner);
        settings.patterns(corner) = {hasEnabledAction(assignment.doubleTap),
                                     hasEnabledAction(assignment.tripleTap)};
        holdsAnyCorner = holdsAnyCorner || settings.patterns(corner) != CornerTapPatterns{};
    }
    settings.isEnabled = configuration_.isEnabled && configuration_.isCornerTapFilterEnabled &&
                         sessionIsActive_ && holdsAnyCorner &&
                         !SuppressionMarker::exists(sharedFolder_) &&
                         !TouchpadRecordingLock::isHeld(sharedFolder_);
    return settings;
}

void HelperRunner::applyCornerTapFilter(bool force) {
    const CornerTapFilterSettings settings = cornerTapFilterSettings();
    if (!force && appliedCornerTapFilter_ == settings) {
        return;
    }
    appliedCornerTapFilter_ = settings;
    monitor_->setCornerTapFilter(settings);
    if (statusReporter_) {
        statusReporter_->reportCornerTapFilterWanted(settings.isEnabled);
    }
}

void HelperRunner::followSessionActivity(bool active) {
    if (active == sessionIsActive_) {
        return;
    }
    sessionIsActive_ = active;
    logger_.info(active ? kSessionActiveAgainMessage : kSessionInactiveMessage);
    applyCornerTapFilter();
    if (!active) {
        for (SeatDevice* device : seatDevices_) {
            device->close();
        }
        return;
    }
    openSeatDevices();
    requestAccessibilityPermissionForConfiguredActionsIfNeeded();
}

void HelperRunner::openSeatDevices() {
    for (SeatDevice* device : seatDevices_) {
        device->open();
    }
}

void HelperRunner::startStatusReports(DeviceAccess& access) {
    statusReporter_ = std::make_unique<HelperStatusReporter>(
        sharedFolder_ / SharedPaths::kHelperStatusFileName, ::getpid(), access, systemLogger_);
    std::weak_ptr<HelperRunner> weakSelf = weak_from_this();
    statusReporter_->setOnAccessChanged(
        [weakSelf](const HelperStatus& before, const HelperStatus& now) {
            if (const auto self = weakSelf.lock()) {
                self->followAccessChange(before, now);
            }
        });
    statusReporter_->report(monitor_->deviceStatus());
    // Later, not within the change: the monitor changes its status in the middle of starting
    // and stopping, which must not wait for the devices to be probed and a file to be synced.
    // Gestures do not count: a file written on every tap would tell the application nothing.
    monitorStatusSubscription_ =
        monitor_->observeDeviceStatus([this, weakSelf](const std::string&) {
            queue_.post([weakSelf] {
                if (const auto self = weakSelf.lock()) {
                    self->statusReporter_->report(self->monitor_->deviceStatus());
                }
            });
        });
}

// A touchpad that has just become readable is not among the devices the monitor started
// with, and no device event will say so.
void HelperRunner::followAccessChange(const HelperStatus& before, const HelperStatus& now) {
    if (now.touchpad != before.touchpad && configuration_.isEnabled) {
        if (monitor_->isRunning()) {
            monitor_->stop();
        }
        monitor_->start(configuration_.recognizer.recognizerConfiguration());
    }
    // The virtual keyboard is made now, so that the desktop knows it before the first key; the
    // copy of the touchpad needs the same device.
    if (now.virtualKeyboard == VirtualKeyboardAccess::ready &&
        before.virtualKeyboard != VirtualKeyboardAccess::ready) {
        trust_.prepareInputSynthesis();
        applyCornerTapFilter(true);
    }
}

void HelperRunner::followConfigurationChanges() {
    std::weak_ptr<HelperRunner> weakSelf = weak_from_this();
    const std::error_code error =
        folderWatcher_.watch(sharedFolder_, {[weakSelf](const FolderChange& change) {
                                                 if (const auto self = weakSelf.lock()) {
                                                     self->followFolderChange(change);
                                                 }
                                             },
                                             [weakSelf](std::error_code failure) {
                                                 if (const auto self = weakSelf.lock()) {
                                                     self->fallBackToPolling(failure);
                                                     // What changed since the last event went
                                                     // unreported.
                                                     self->reloadConfiguration(false);
                                                 }
                                             }});
    if (error) {
        fallBackToPolling(error);
    }
}

void HelperRunner::followFolderChange(const FolderChange& change) {
    if (change.mayHaveNewContent(SharedPaths::kConfigurationFileName)) {
        reloadConfiguration(false);
    }
    if (change.mayHaveNewContent(SharedPaths::kSuppressionMarkerFileName)) {
        applyCornerTapFilter();
    }
    if (change.mayHaveNewContent(SharedPaths::kTouchpadRecordingLockFileName)) {
        followRecordingLock();
    }
}

// A recorder that is killed closes the lock file before the kernel releases its lock: one
// more look a moment later sees the end of the recording, which no other event would tell.
void HelperRunner::followRecordingLock() {
    applyCornerTapFilter();
    if (!TouchpadRecordingLock::isHeld(sharedFolder_)) {
        return;
    }
    queue_.postAfter(kRecordingLockRecheck, [weakSelf = weak_from_this()] {
        if (const auto self = weakSelf.lock()) {
            self->applyCornerTapFilter();
        }
    });
}

void HelperRunner::fallBackToPolling(std::error_code error) {
    if (isPolling_) {
        return;
    }
    isPolling_ = true;
    logger_.info("Cannot watch the shared folder for changes (" + error.message() +
                 "); reading the configuration every " + secondsText(pollInterval_) + " s");
    schedulePoll();
}

void HelperRunner::schedulePoll() {
    // A repeating timer: each tick schedules the next one before it reloads, for as long as
    // the runner lives.
    queue_.postAfter(pollInterval_, [weakSelf = weak_from_this()] {
        if (const auto self = weakSelf.lock()) {
            self->schedulePoll();
            self->reloadConfiguration(false);
            self->applyCornerTapFilter();
        }
    });
}

}  // namespace quorelle
