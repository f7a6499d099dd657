/*
 * Records a key combination from key presses and releases. While recording, modifiers gather in a
 * held set, and the first other key that makes an allowed combination with them is stored and ends
 * the recording. Outside a recording, presses and releases are ignored and the titles come from
 * the stored combination.
 */
#include "quorelle/screens/KeyCombinationRecorder.h"

namespace quorelle {

namespace {

// The kernel's code of the Escape key.
constexpr unsigned int kEscapeCode = 1;

}  // namespace

std::vector<std::string_view> KeyCombinationRecorder::shownKeyTitles() const {
    if (!isRecording_) {
        return combination_ ? combination_->keyTitles() : std::vector<std::string_view>{};
    }
    return displayTitles(heldModifiers_);
}

std::string_view KeyCombinationRecorder::prompt() const {
    if (isRecording_) {
        return heldModifiers_.empty() ? kRecordingPrompt : kHeldPrompt;
    }
    return combination_ ? "" : kIdlePrompt;
}

// The stored combination stays, so a recording that ends without a new one leaves the old one in
// place.
void KeyCombinationRecorder::start() {
    isRecording_ = true;
    heldModifiers_ = {};
    isSuperAlone_ = false;
    refusal_.clear();
}

void KeyCombinationRecorder::stop() {
    isRecording_ = false;
    refusal_.clear();
}

void KeyCombinationRecorder::clear() {
    stop();
    combination_.reset();
}

void KeyCombinationRecorder::press(unsigned int evdevCode) {
    if (!isRecording_) {
        return;
    }
    const auto modifier = keyModifierOfKey(evdevCode);
    // Holds while Super is the latest press and went down with no modifier held. Pressing L after
    // it makes this false, so letting go of Super then brings no refusal.
    isSuperAlone_ = modifier == KeyModifier::super && heldModifiers_.empty();
    if (modifier) {
        heldModifiers_.insert(*modifier);
        return;
    }
    // With a modifier held, Escape goes on to be combined like other keys.
    if (evdevCode == kEscapeCode && heldModifiers_.empty()) {
        stop();
        return;
    }
    const auto combination = KeyCombination::make(heldModifiers_, evdevCode);
    if (!combination) {
        refuse(kUnknownKeyRefusal);
        return;
    }
    if (const auto reservation = systemReservation(*combination)) {
        refuse(*reservation);
        return;
    }
    combination_ = combination;
    stop();
}

void KeyCombinationRecorder::release(unsigned int evdevCode) {
    if (!isRecording_) {
        return;
    }
    const auto modifier = keyModifierOfKey(evdevCode);
    if (!modifier) {
        return;
    }
    if (*modifier == KeyModifier::super && isSuperAlone_) {
        refuse(kBareSuperRefusal);
    }
    isSuperAlone_ = false;
    heldModifiers_.erase(*modifier);
}

}  // namespace quorelle
