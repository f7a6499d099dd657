#pragma once

#include "quorelle/ports/AlertSound.h"

struct ca_context;

namespace quorelle {

// The desktop's "bell" event sound, played through libcanberra. Without a sound server or a
// sound theme it stays silent.
class CanberraAlertSound final : public AlertSound {
  public:
    CanberraAlertSound();
    CanberraAlertSound(const CanberraAlertSound&) = delete;
    CanberraAlertSound& operator=(const CanberraAlertSound&) = delete;
    ~CanberraAlertSound() override;

    // Returns at once; the sound plays in the background.
    void play() override;

  private:
    ca_context* context_ = nullptr;
};

}  // namespace quorelle
