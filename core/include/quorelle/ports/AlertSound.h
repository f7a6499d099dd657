#pragma once

namespace quorelle {

// The system alert sound, the only feedback an action gives when it cannot run.
class AlertSound {
  public:
    virtual ~AlertSound() = default;

    virtual void play() = 0;
};

}  // namespace quorelle
