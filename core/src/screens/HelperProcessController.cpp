#include "quorelle/screens/HelperProcessController.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "quorelle/config/FileContents.h"
#include "quorelle/config/HelperLock.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/config/SuppressionMarker.h"

namespace quorelle {

namespace {

constexpr const char* kHelperExecutableName = "quorelle-helper";

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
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
    ProcessLauncher& launcher, Logger& logger)
    : sharedFolder_(std::move(sharedFolder)),
      executableCandidates_(std::move(executableCandidates)),
      launcher_(launcher),
      logger_(logger, "Quorelle", "App") {}

HelperProcessController::~HelperProcessController() {
    if (watchdogTick_) {
        watchdogTick_->cancel();
    }
}

bool HelperProcessController::launchIfNeeded() {
    const bool helperIsRunning = isHelperRunning();
    readHelperStatus(helperIsRunning);
    if (helperIsRunning) {
        return true;
    }
    const std::optional<std::filesystem::path> executable = helperExecutablePath();
    if (!executable) {
        logger_.error("Quorelle helper executable was not found");
        return false;
    }
    const ProcessLaunch launch = launcher_.launch(*executable);
    if (!launch.processIdentifier) {
        logger_.error("Quorelle helper launch failed: " + launch.errorDescription);
        return false;
    }
    logger_.info("Quorelle helper launched with pid " + std::to_string(*launch.processIdentifier));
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
bool HelperProcessController::isHelperRunning() const {
    const HelperLockProbe probe = HelperLock::probe(sharedFolder_);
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
    std::optional<HelperStatus> status;
    std::string bytes;
    if (helperIsRunning &&
        !readFileContents(sharedFolder_ / SharedPaths::kHelperStatusFileName, bytes)) {
        status = decodeHelperStatus(bytes);
    }
    if (status != helperStatus_.get()) {
        helperStatus_.set(std::move(status));
    }
}

void HelperProcessController::startWatchdog(MainQueue& queue) {
    if (watchdogTick_) {
        return;
    }
    scheduleWatchdogTick(queue);
}

void HelperProcessController::scheduleWatchdogTick(MainQueue& queue) {
    watchdogTick_ = queue.postAfter(kWatchdogInterval, [this, &queue] {
        launchIfNeeded();
        scheduleWatchdogTick(queue);
    });
}

}  // namespace quorelle
