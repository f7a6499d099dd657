/*
 * Remembers which applications were in front, newest first, so that a gesture can switch back to
 * the previous one. Activations seen by the workspace are posted to the main queue and recorded
 * there, and a switch made here is recorded at once without waiting for its notification. The
 * helper's own identifier is kept out of the list and is never chosen as a target. When the
 * history offers no candidate, a running regular application is used instead.
 */
#include "quorelle/actions/ApplicationHistory.h"

#include <algorithm>

namespace quorelle {

// Calling this again does nothing, which keeps a second observer from being registered. The
// application already in front is recorded first, as no activation will be announced for it.
void ApplicationHistory::startTrackingApplications() {
    if (isTracking_) {
        return;
    }
    isTracking_ = true;
    if (const auto front = workspace_.frontmostApplicationIdentifier(); front && !isOwn(front)) {
        recordActivation(*front);
    }
    // The workspace outlives the helper's dispatcher, which owns this history for the life
    // of the process.
    workspace_.observeActivations([this](const std::optional<std::string>& bundleIdentifier) {
        if (!bundleIdentifier || isOwn(bundleIdentifier)) {
            return;
        }
        // The identifier is copied into the task, because the referenced argument may be gone by
        // the time the task runs.
        queue_.post([this, identifier = *bundleIdentifier] { recordActivation(identifier); });
    });
}

// Moves an entry to the front rather than adding a duplicate: with C, B, A stored, activating A
// gives A, C, B.
void ApplicationHistory::recordActivation(const std::string& bundleIdentifier) {
    if (!activationHistory_.empty() && activationHistory_.front() == bundleIdentifier) {
        return;
    }
    std::erase(activationHistory_, bundleIdentifier);
    pushFront(bundleIdentifier);
}

// Leaves the target first and the application just left second, so the next switch goes back. From
// A to B, a history of A, C, B becomes B, A, C.
void ApplicationHistory::recordShortcutSwitch(const std::string& from, const std::string& to) {
    std::erase_if(activationHistory_,
                  [&](const std::string& entry) { return entry == from || entry == to; });
    pushFront(from);
    pushFront(to);
}

std::optional<std::string> ApplicationHistory::previousApplicationBundleIdentifier() {
    const std::optional<std::string> front = workspace_.frontmostApplicationIdentifier();
    // With no known front application the first comparison holds for any identifier, so just the
    // own one is ruled out.
    const auto isCandidate = [&](const std::string& identifier) {
        return identifier != front && !isOwn(identifier);
    };
    const auto inHistory =
        std::find_if(activationHistory_.begin(), activationHistory_.end(), isCandidate);
    if (inHistory != activationHistory_.end()) {
        return *inHistory;
    }
    for (const RunningApplication& application : workspace_.runningApplications()) {
        if (application.isRegular && application.bundleIdentifier &&
            isCandidate(*application.bundleIdentifier)) {
            return application.bundleIdentifier;
        }
    }
    return std::nullopt;
}

// An identifier with no installed location fails without a sound; the sound is for an application
// that was found but did not open.
bool ApplicationHistory::activateApplication(const std::string& bundleIdentifier) {
    const auto location = workspace_.applicationLocation(bundleIdentifier);
    if (!location) {
        return false;
    }
    if (!workspace_.openApplication(*location)) {
        sound_.play();
        return false;
    }
    return true;
}

void ApplicationHistory::activatePreviousApplication() {
    const std::optional<std::string> front = workspace_.frontmostApplicationIdentifier();
    // The activation notification for the front application may not have arrived yet.
    if (front && !isOwn(front)) {
        recordActivation(*front);
    }
    const auto target = previousApplicationBundleIdentifier();
    if (!target || !activateApplication(*target)) {
        return;
    }
    // Reached only after the target was opened, so a failed switch leaves the order of the history
    // alone.
    if (front && *front != *target && !isOwn(front)) {
        recordShortcutSwitch(*front, *target);
    }
}

// Without a configured own identifier no application counts as own, not even one whose identifier
// is unknown.
bool ApplicationHistory::isOwn(const std::optional<std::string>& bundleIdentifier) const {
    return ownIdentifier_ && bundleIdentifier == ownIdentifier_;
}

// Callers remove an existing equal entry first. Beyond kCapacity the oldest entries fall off the
// end.
void ApplicationHistory::pushFront(const std::string& bundleIdentifier) {
    activationHistory_.insert(activationHistory_.begin(), bundleIdentifier);
    if (activationHistory_.size() > kCapacity) {
        activationHistory_.resize(kCapacity);
    }
}

}  // namespace quorelle
