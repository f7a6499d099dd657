/*
 * Sends key transitions to a keyboard made on demand. The posting methods meet in post, which
 * ensures the keyboard and then writes the events, or queues them while settling_ is set; the
 * timer started with each new keyboard clears settling_ and writes the queue.
 */
#include "UinputKeyPoster.h"

#include <cstring>
#include <utility>

namespace quorelle {

UinputKeyPoster::UinputKeyPoster(MainQueue& queue, Logger& logger, CreateKeyboard createKeyboard)
    : queue_(queue),
      logger_(logger, "Quorelle", "Keys"),
      createKeyboard_(std::move(createKeyboard)) {}

UinputKeyPoster::~UinputKeyPoster() {
    // The delayed work captures this, so it must not run once the poster is gone.
    if (settling_) {
        settling_->cancel();
    }
}

bool UinputKeyPoster::ensureKeyboard() {
    if (keyboard_) {
        return true;
    }
    if (isClosed_) {
        return false;
    }
    VirtualKeyboardCreation creation = createKeyboard_();
    if (!creation.keyboard) {
        reportFailure(creation.failure);
        return false;
    }
    keyboard_ = std::move(creation.keyboard);
    // Set by a failed creation or a failed write, so a first keyboard made without trouble logs
    // nothing.
    if (isFailing_) {
        isFailing_ = false;
        logger_.info("Virtual keyboard created; key actions send keys again");
    }
    settling_ = queue_.postAfter(kSettleDelay, [this] { writeHeldEvents(); });
    return true;
}

bool UinputKeyPoster::hasKeyboard() const {
    return keyboard_ != nullptr;
}

void UinputKeyPoster::open() {
    isClosed_ = false;
    ensureKeyboard();
}

void UinputKeyPoster::close() {
    isClosed_ = true;
    // Left running, the timer could fire after a quick reopening and cut short the next keyboard's
    // settling.
    if (settling_) {
        settling_->cancel();
        settling_.reset();
    }
    heldEvents_.clear();
    keyboard_.reset();
}

void UinputKeyPoster::postKey(const KeyEvent& event) {
    post(KeyTable::translate(event));
}

void UinputKeyPoster::postMediaKey(const MediaKeyEvent& event) {
    post(KeyTable::translate(event));
}

void UinputKeyPoster::postEvdevKey(const EvdevKeyEvent& event) {
    post({event});
}

void UinputKeyPoster::post(const std::vector<EvdevKeyEvent>& events) {
    if (events.empty() || !ensureKeyboard()) {
        return;
    }
    if (settling_) {
        heldEvents_.insert(heldEvents_.end(), events.begin(), events.end());
        return;
    }
    write(events);
}

void UinputKeyPoster::writeHeldEvents() {
    settling_.reset();
    // The exchange empties the queue even if the write fails, so its keys never reach a later
    // keyboard.
    write(std::exchange(heldEvents_, {}));
}

void UinputKeyPoster::write(const std::vector<EvdevKeyEvent>& events) {
    for (const EvdevKeyEvent& event : events) {
        if (const int error = keyboard_->write(event); error != 0) {
            // The kernel releases whatever the dropped keyboard held down.
            keyboard_.reset();
            reportFailure(std::string("Writing to the virtual keyboard failed: ") +
                          std::strerror(error));
            // The remaining events are dropped; going on would use the keyboard just reset.
            return;
        }
    }
}

void UinputKeyPoster::reportFailure(const std::string& failure) {
    if (isFailing_) {
        return;
    }
    isFailing_ = true;
    logger_.error(failure + "; no keys are sent until a virtual keyboard can be created");
}

}  // namespace quorelle
