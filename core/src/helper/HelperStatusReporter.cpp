/*
 * Probes which input devices the helper can reach and keeps a status file in step with the answer.
 * A report probes, writes the file if the status differs from the last one written, and then
 * starts or ends the watch on the devices. A change seen by that watch leads back into a report,
 * and the owner is told if the touchpad or keyboard access differs afterwards. The last status
 * written successfully is the state that these steps share.
 */
#include "quorelle/helper/HelperStatusReporter.h"

#include "quorelle/config/AtomicFile.h"

namespace quorelle {

namespace {

bool isComplete(const HelperStatus& status) {
    return status.touchpad == TouchpadAccess::readable &&
           status.virtualKeyboard == VirtualKeyboardAccess::ready;
}

bool sameAccess(const HelperStatus& first, const HelperStatus& second) {
    return first.touchpad == second.touchpad && first.virtualKeyboard == second.virtualKeyboard;
}

}  // namespace

HelperStatusReporter::HelperStatusReporter(std::filesystem::path statusFile, long long pid,
                                           DeviceAccess& access, Logger& logger)
    : statusFile_(std::move(statusFile)),
      pid_(pid),
      access_(access),
      logger_(logger, "Quorelle", "Helper") {}

// The watch callback holds a plain pointer to this object, so it must not outlive it.
HelperStatusReporter::~HelperStatusReporter() {
    if (isWatching_) {
        access_.stopWatching();
    }
}

void HelperStatusReporter::report(const std::string& monitorStatus) {
    const HelperStatus status = probe(monitorStatus);
    write(status);
    followAccess(status);
}

// Before the first report there is no status to amend; the wish is kept and the next probe takes
// it in. Later the keyboard access last written is reused, without probing the devices again.
void HelperStatusReporter::reportCornerTapFilterWanted(bool wanted) {
    isCornerTapFilterWanted_ = wanted;
    if (written_) {
        HelperStatus status = *written_;
        status.cornerTapFilter = cornerTapFilterState(status.virtualKeyboard);
        write(status);
    }
}

HelperStatus HelperStatusReporter::probe(const std::string& monitorStatus) const {
    const VirtualKeyboardAccess keyboard = access_.virtualKeyboardAccess();
    return {pid_, monitorStatus, access_.touchpadAccess(), keyboard,
            cornerTapFilterState(keyboard)};
}

// A filter that is not wanted is off whatever the keyboard; a wanted one with the keyboard missing
// or not writable is unavailable.
CornerTapFilterState HelperStatusReporter::cornerTapFilterState(
    VirtualKeyboardAccess keyboard) const {
    if (!isCornerTapFilterWanted_) {
        return CornerTapFilterState::off;
    }
    return keyboard == VirtualKeyboardAccess::ready ? CornerTapFilterState::on
                                                    : CornerTapFilterState::unavailable;
}

void HelperStatusReporter::write(const HelperStatus& status) {
    if (written_ == status) {
        return;
    }
    if (const std::error_code error =
            writeFileAtomically(statusFile_, encodeHelperStatus(status))) {
        logger_.error("Could not write the helper status: " + error.message());
        return;
    }
    // Set only after a successful write, so a failed one is tried again at the next report, even
    // with an unchanged status.
    written_ = status;
}

// Nothing tells the helper that a permission was granted on a device that stays where it is,
// so it watches the devices, but only while one is out of reach.
void HelperStatusReporter::followAccess(const HelperStatus& status) {
    if (isComplete(status)) {
        if (isWatching_) {
            access_.stopWatching();
            isWatching_ = false;
        }
        return;
    }
    // Renewed every time: the touchpad nodes to watch may have changed with the devices.
    access_.watchForChanges([this] { accessMayHaveChanged(); });
    isWatching_ = true;
}

void HelperStatusReporter::accessMayHaveChanged() {
    if (!written_) {
        return;
    }
    // A copy, because report replaces written_. If its write fails, written_ still equals this
    // copy and no change is announced.
    const HelperStatus before = *written_;
    report(before.monitorStatus);
    if (written_ && !sameAccess(before, *written_) && onAccessChanged_) {
        logger_.info(std::string("Device access changed: touchpad ") +
                     rawValue(written_->touchpad) + ", virtual keyboard " +
                     rawValue(written_->virtualKeyboard));
        onAccessChanged_(before, *written_);
    }
}

}  // namespace quorelle
