#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "CloneWriter.h"
#include "CornerTapFilter.h"
#include "EvdevTouchpad.h"
#include "OpenFailureLog.h"
#include "PadState.h"
#include "TouchpadCopy.h"
#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle::multitouch {

// Who reads one touchpad for the desktop: the pad itself, or, while a corner tap filter is
// wanted, its copy (TouchpadCopy), to which this passes every report of the pad through the
// filter. Everything runs on the pad's reading thread, which never waits for the program's
// main thread, so that the desktop keeps its touchpad while the rest of the program is busy or
// hangs; and if the program dies, the kernel gives the pad back and removes the copy.
//
// The pad is taken only while nothing touches it, and given back the same way: when the
// filter is no longer wanted, the copy is shown everything held until then, the fingers lift,
// and only then does the desktop read the pad itself again, told every value the pad took
// meanwhile (ReaderRenewal). Reading ends (end()) lift everything on the copy before it goes.
class PadForwarding {
  public:
    // How long a new copy is left alone before the pad is taken, so that the desktop has
    // found it and opened it by then.
    static constexpr std::int64_t kCopySettling = 500'000;

    PadForwarding(EvdevTouchpad& touchpad, std::string path, TouchpadDescription description,
                  OpenFailureLog& log);
    PadForwarding(const PadForwarding&) = delete;
    PadForwarding& operator=(const PadForwarding&) = delete;
    ~PadForwarding() { end(); }

    // The filter wanted from now on, or none; times in microseconds of CLOCK_MONOTONIC.
    void want(std::optional<CornerTapTuning> tuning, std::int64_t now);
    // One event of the pad; for a SYN_REPORT also the contacts that report made, if any.
    void take(const InputEvent& event, const std::vector<TrackpadContact>& contacts,
              std::int64_t now);
    // The events that rebuilt the pad's state after SYN_DROPPED, as one report.
    void takeResync(std::span<const InputEvent> events,
                    const std::vector<TrackpadContact>& contacts, std::int64_t now);
    void elapse(std::int64_t now);
    std::optional<std::int64_t> nextWakeUp() const;
    // Lifts everything on the copy, gives the pad back and removes the copy.
    void end();

  private:
    enum class Phase {
        // The desktop reads the pad itself.
        direct,
        // A copy exists; the pad is taken once the copy settled and nothing touches the pad.
        settling,
        // The desktop reads the copy, through the filter.
        filtering,
        // No filter is wanted any more: the copy is shown the rest, then the pad given back.
        handingBack,
    };

    void report(const PadFrame& frame, const std::vector<TrackpadContact>& contacts,
                std::int64_t now);
    void startCopy(std::int64_t now);
    void takePad();
    void handBackIfDone();
    void renewReaders();
    void write(const std::vector<PadFrame>& frames);

    EvdevTouchpad& touchpad_;
    const std::string path_;
    const TouchpadDescription description_;
    OpenFailureLog& log_;
    const std::shared_ptr<const PadLayout> layout_;
    Phase phase_ = Phase::direct;
    std::optional<CornerTapTuning> tuning_;
    // What the kernel holds for the pad, and the events of the report in progress that are
    // no state.
    PadState pad_;
    std::vector<InputEvent> passthrough_;
    std::unique_ptr<TouchpadCopy> copy_;
    std::int64_t copyCreatedAt_ = 0;
    std::optional<CloneWriter> writer_;
    std::optional<CornerTapFilter> filter_;
};

}  // namespace quorelle::multitouch
