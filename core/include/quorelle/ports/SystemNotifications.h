#pragma once

#include <functional>
#include <string>

namespace quorelle {

// Moments after which trackpad monitoring may have gone quiet and must be rebuilt: the
// system woke, the screens woke, the session became active, the displays changed, the
// screen was unlocked, or a touchpad came or went.
class SystemNotifications {
  public:
    using Handler = std::function<void(const std::string& reason)>;

    virtual ~SystemNotifications() = default;
    // `handler` is called on the main thread with one of the reasons "system wake", "screens
    // wake", "session active", "display change", "screen unlock" or "device change", for as
    // long as this object lives.
    virtual void observe(Handler handler) = 0;
};

}  // namespace quorelle
