#include "CanberraAlertSound.h"

#include <canberra.h>

namespace quorelle {

// The context connects to the sound server on the first play() and keeps the connection, so
// later alerts start without delay.
CanberraAlertSound::CanberraAlertSound() {
    if (ca_context_create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return;
    }
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Quorelle", nullptr);
}

CanberraAlertSound::~CanberraAlertSound() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
    }
}

void CanberraAlertSound::play() {
    if (context_ != nullptr) {
        ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", nullptr);
    }
}

}  // namespace quorelle
