#pragma once

#include <functional>
#include <string>

namespace quorelle {

// What the system tells the helper about the machine and the user's login session: moments
// after which trackpad monitoring may have gone quiet and must be rebuilt (the system woke,
// the screens woke, the session became active, the displays changed, the screen was unlocked,
// or a touchpad came or went), and whether the session is the one in front on its seat.
class SystemNotifications {
  public:
    using Handler = std::function<void(const std::string& reason)>;
    using ActivityHandler = std::function<void(bool active)>;

    virtual ~SystemNotifications() = default;
    // `handler` is called on the main thread with one of the reasons "system wake", "screens
    // wake", "session active", "display change", "screen unlock" or "device change", for as
    // long as this object lives.
    virtual void observe(Handler handler) = 0;
    // `handler` is called on the main thread with whether this user's login session is the
    // active one on its seat: once it is first known, then whenever the system reports it
    // again (the same value may come twice), for as long as this object lives. Where the
    // session cannot be found it is never called.
    virtual void observeSessionActivity(ActivityHandler handler) = 0;
};

}  // namespace quorelle
