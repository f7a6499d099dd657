#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "quorelle/ports/Clock.h"

namespace quorelle {

// How often one kind of recovery signal is followed. A desktop component gone wrong may send the
// same signal thousands of times, and every one followed restarts the devices and logs. The
// first kBurst signals of a kind within a window are followed; later ones are held back and
// counted, and the window's end answers all of them with one more, so that the state after a
// storm is still refreshed. Time is passed in.
class RecoverySignalLimit {
  public:
    static constexpr std::size_t kBurst = 5;
    static constexpr std::chrono::seconds kWindow{60};

    struct Decision {
        bool follow = false;
        // When followed: how many signals of its kind were held back since the last one that was.
        std::size_t heldBack = 0;
        // When the first of a window is held back: the time to call answerHeldBack.
        std::optional<Clock::TimePoint> answerAt;
    };

    Decision admit(const std::string& kind, Clock::TimePoint now);
    // The held-back signals of `kind` are due, at the time admit named.
    Decision answerHeldBack(const std::string& kind, Clock::TimePoint now);

  private:
    struct KindState {
        Clock::TimePoint windowStart;
        std::size_t followed = 0;
        std::size_t heldBack = 0;
        bool isAnswerPending = false;
    };

    // One entry per kind of signal, and the kinds are the program's own few words.
    std::map<std::string, KindState> kinds_;
};

}  // namespace quorelle
