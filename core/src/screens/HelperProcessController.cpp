#include "quorelle/screens/HelperProcessController.h"

#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

#include "quorelle/config/FileContents.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/config/SuppressionMarker.h"

namespace quorelle {

namespace {

constexpr const char* kHelperExecutableName = "quorelle-helper";

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// A helper's exit closes its descriptor of the lock, whether it wrote to it or not; a lock file
// removed or a folder gone may have taken the lock with it.
bool mayHaveEndedAHelper(const FolderChange& change) {
    return change.mayHaveNewContent(SharedPaths::kHelperLockFileName) ||
           (change.kind == FolderChange::Kind::closedWithoutWrite &&
            change.name == SharedPaths::kHelperLockFileName);
}

}  // namespace

std::vector<std::filesystem::path> HelperProcessController::executableCandidates(
    const std::filesystem::path& applicationExecutable,
    const std::filesystem::path& buildTreeHelper) {
    const std::filesystem::path binaryFolder = applicationExecutable.parent_path();
    std::vector<std::filesystem::path> candidates{
        binaryFolder / ".." / "libexec" / "quorelle" / kHelperExecutableName,
        binaryFolder / kHelperExecutableName};
    if (!buildTreeHelper.empty()) {
        candidates.push_back(buildTreeHelper);
    }
    return candidates;
}

HelperProcessController::HelperProcessController(
    std::filesystem::path sharedFolder, std::vector<std::filesystem::path> executableCandidates,
    ProcessRunner& processes, Logger& logger)
    : sharedFolder_(std::move(sharedFolder)),
      executableCandidates_(std::move(executableCandidates)),
      processes_(processes),
      logger_(logger, "Quorelle", "App"),
      lockProber_(sharedFolder_) {}

HelperProcessController::~HelperProcessController() {
    for (const auto& item : {watchdogTick_, launchGrace_}) {
        if (item) {
            item->cancel();
        }
    }
}

bool HelperProcessController::launchIfNeeded() {
    // A helper just started takes its lock first thing, and the window's activation comes soon
    // after the start's launch: neither is a reason for a second helper. A probe now could
    // even take the lock for the moment the new helper tries it, which would end it.
    if (launchGrace_) {
        readLaunchedHelpersStatus();
        return true;
    }
    if (launchedHelper_ && (!launchedHelper_->process || launchedHelper_->process->hasEnded())) {
        launchedHelper_.reset();
    }
    const bool helperIsRunning = isHelperRunning();
    readHelperStatus(helperIsRunning);
    if (helperIsRunning) {
        launchedHelper_.reset();
        return true;
    }
    // Held up before its lock (on a program that does not answer, say): another one would
    // only be held up beside it.
    if (launchedHelper_) {
        waitForLaunchedHelper();
        return true;
    }
    const std::optional<std::filesystem::path> executable = helperExecutablePath();
    if (!executable) {
        logger_.error("Quorelle helper executable was not found");
        return false;
    }
    ProcessLaunch launch = processes_.start(executable->string(), {});
    if (!launch.processIdentifier) {
        logger_.error("Quorelle helper launch failed: " + launch.errorDescription);
        return false;
    }
    logger_.info("Quorelle helper launched with pid " + std::to_string(*launch.processIdentifier));
    launchedHelper_ = LaunchedHelper{*launch.processIdentifier, std::move(launch.process)};
    giveLaunchedHelperTime();
    return true;
}

std::optional<std::filesystem::path> HelperProcessController::helperExecutablePath() const {
    for (const std::filesystem::path& candidate : executableCandidates_) {
        if (isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// A probe that fails answers "no helper", so that a launch follows: a helper that does run
// ends the new one as a duplicate, while wrongly assuming one runs would leave none.
bool HelperProcessController::isHelperRunning() {
    const HelperLockProbe probe = lockProber_.probe();
    switch (probe.result) {
        case HelperLockProbe::Result::helperRunning:
            return true;
        case HelperLockProbe::Result::noHelper:
            return false;
        case HelperLockProbe::Result::folderFailed:
            logger_.error("Quorelle helper lock directory check failed: " + probe.errorDescription);
            return false;
        case HelperLockProbe::Result::openFailed:
            logger_.error("Quorelle helper lock file check failed");
            return false;
    }
    return false;
}

void HelperProcessController::setActionsSuppressed(bool suppressed) const {
    const std::error_code error = suppressed ? SuppressionMarker::set(sharedFolder_)
                                             : SuppressionMarker::clear(sharedFolder_);
    if (error) {
        logger_.error("Quorelle helper suppression update failed: " + error.message());
    }
}

void HelperProcessController::readHelperStatus(bool helperIsRunning) {
    publishHelperStatus(helperIsRunning ? readStatusFile() : std::nullopt);
}

// The status that names the helper just launched is its own, whatever the lock says yet. The
// lock is not probed here: a probe takes the lock for a moment, and the helper taking it in
// that moment would end as a duplicate.
void HelperProcessController::readLaunchedHelpersStatus() {
    std::optional<HelperStatus> status = readStatusFile();
    if (status && launchedHelper_ && status->pid == launchedHelper_->pid) {
        publishHelperStatus(std::move(status));
    }
}

std::optional<HelperStatus> HelperProcessController::readStatusFile() const {
    std::string bytes;
    if (readFileContents(sharedFolder_ / SharedPaths::kHelperStatusFileName, bytes)) {
        return std::nullopt;
    }
    return decodeHelperStatus(bytes);
}

void HelperProcessController::publishHelperStatus(std::optional<HelperStatus> status) {
    if (status != helperStatus_.get()) {
        helperStatus_.set(std::move(status));
    }
}

void HelperProcessController::startWatchdog(MainQueue& queue, FolderWatcher& watcher) {
    if (queue_) {
        return;
    }
    queue_ = &queue;
    const std::error_code error = watcher.watch(
        sharedFolder_, {[this](const FolderChange& change) { followFolderChange(change); },
                        [this](std::error_code failure) {
                            fallBackToChecking(failure);
                            launchIfNeeded();
                        }});
    if (error) {
        fallBackToChecking(error);
    }
}

void HelperProcessController::followFolderChange(const FolderChange& change) {
    if (mayHaveEndedAHelper(change)) {
        launchIfNeeded();
    } else if (change.mayHaveNewContent(SharedPaths::kHelperStatusFileName)) {
        readHelperStatus(isHelperRunning());
    }
}

void HelperProcessController::fallBackToChecking(std::error_code error) {
    if (isChecking_) {
        return;
    }
    isChecking_ = true;
    logger_.info("Cannot watch the shared folder for changes (" + error.message() +
                 "); checking for the helper every 5 s");
    scheduleWatchdogTick();
}

void HelperProcessController::scheduleWatchdogTick() {
    watchdogTick_ = queue_->postAfter(kWatchdogInterval, [this] {
        launchIfNeeded();
        scheduleWatchdogTick();
    });
}

// Whether the helper took its lock, or died before, is checked once when its time is up; the
// folder's events in between are its own start-up's. Where the folder is not watched, the
// watchdog's next tick is that check.
void HelperProcessController::giveLaunchedHelperTime() {
    if (!queue_ || isChecking_) {
        return;
    }
    if (launchGrace_) {
        launchGrace_->cancel();
    }
    launchGrace_ = queue_->postAfter(kWatchdogInterval, [this] {
        launchGrace_.reset();
        launchIfNeeded();
    });
}

void HelperProcessController::waitForLaunchedHelper() {
    if (!std::exchange(launchedHelper_->toldWaiting, true)) {
        logger_.info("Quorelle helper pid " + std::to_string(launchedHelper_->pid) +
                     " has not taken its lock yet; no other is started while it runs");
    }
    giveLaunchedHelperTime();
}

}  // namespace quorelle
