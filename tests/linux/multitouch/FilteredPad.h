#pragma once

#include <linux/input.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContactAssembler.h"
#include "CornerTapFilter.h"
#include "RealTouchpads.h"

namespace quorelle::multitouch::test {

inline constexpr std::int64_t kMillisecond = 1000;

// The tuning the helper gives by default, with the tap patterns of each corner that run an
// action.
inline CornerTapTuning standardTuning(std::array<CornerTapTuning::Patterns, 4> corners) {
    CornerTapTuning tuning;
    tuning.cornerZone = 0.3;
    tuning.doubleTapWindow = 450 * kMillisecond;
    tuning.tripleTapWindow = 200 * kMillisecond;
    tuning.maximumTapDuration = 280 * kMillisecond;
    tuning.maximumTapTravel = 0.08;
    tuning.isPalmRejectionEnabled = true;
    tuning.palmContactSize = 2.5;
    tuning.palmMinorAxis = 2.2;
    tuning.palmCooldown = 250 * kMillisecond;
    tuning.corners = corners;
    return tuning;
}

// The codes a pad of `description` declares, as its driver would.
inline PadLayout layoutOf(const TouchpadDescription& description) {
    PadLayout layout;
    layout.slotCount =
        description.reporting == ContactReporting::singleTouch ? 0 : description.slotCount;
    if (layout.slotCount > 0) {
        layout.slotCodes = {ABS_MT_TRACKING_ID, ABS_MT_POSITION_X, ABS_MT_POSITION_Y};
        if (description.touchMajor) {
            layout.slotCodes.push_back(ABS_MT_TOUCH_MAJOR);
        }
        if (description.pressure) {
            layout.slotCodes.push_back(ABS_MT_PRESSURE);
        }
    }
    layout.axisCodes = {ABS_X, ABS_Y};
    if (description.padPressure) {
        layout.axisCodes.push_back(ABS_PRESSURE);
    }
    layout.keyCodes = {BTN_LEFT, BTN_TOUCH, BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP,
                       BTN_TOOL_TRIPLETAP};
    return layout;
}

// A touchpad whose reports go through a corner tap filter in virtual time, as the reader
// thread drives it: each report at its own time, and every wake-up the filter asks for before
// the next one. It keeps what the pad's copy was shown, and when.
class FilteredPad {
  public:
    struct Written {
        std::int64_t at;
        PadFrame frame;
    };

    explicit FilteredPad(CornerTapTuning tuning,
                         TouchpadDescription description = appleMagicTrackpad2())
        : description_(std::move(description)),
          layout_(std::make_shared<PadLayout>(layoutOf(description_))),
          state_(layout_),
          assembler_(1, description_),
          filter_(description_, state_, tuning) {}

    // A finger lands in `slot` at a normalized position (y = 1 at the top).
    FilteredPad& touch(int slot, int trackingID, TrackpadPoint at, int touchMajor = 0) {
        set(ABS_MT_SLOT, slot).set(ABS_MT_TRACKING_ID, trackingID);
        if (description_.touchMajor) {
            set(ABS_MT_TOUCH_MAJOR, touchMajor);
        }
        fingers_ += 1;
        fingerKeys();
        return move(slot, at);
    }
    FilteredPad& move(int slot, TrackpadPoint at) {
        const int x = along(*description_.positionX, at.x);
        const int y = along(*description_.positionY, 1 - at.y);
        set(ABS_MT_SLOT, slot).set(ABS_MT_POSITION_X, x).set(ABS_MT_POSITION_Y, y);
        return set(ABS_X, x).set(ABS_Y, y);
    }
    FilteredPad& lift(int slot) {
        set(ABS_MT_SLOT, slot).set(ABS_MT_TRACKING_ID, -1);
        fingers_ -= 1;
        fingerKeys();
        return *this;
    }
    FilteredPad& press(std::uint16_t key, bool isDown) {
        pending_.push_back({EV_KEY, key, isDown ? 1 : 0, 0});
        return *this;
    }

    // Ends the report at `time`, after the wake-ups due before it.
    void report(std::int64_t time) {
        advanceTo(time);
        const double seconds = static_cast<double>(time) / 1e6;
        std::vector<TrackpadContact> contacts;
        for (InputEvent event : pending_) {
            event.time = seconds;
            state_.apply(event);
            assembler_.apply(event);
        }
        pending_.clear();
        if (auto frame = assembler_.apply({EV_SYN, SYN_REPORT, 0, seconds})) {
            contacts = frame->contacts;
        }
        keep(time, filter_.report({state_, {}, time, false}, contacts, time));
    }
    void advanceTo(std::int64_t time) {
        while (const auto wakeUp = filter_.nextWakeUp()) {
            if (*wakeUp > time) {
                break;
            }
            keep(*wakeUp, filter_.elapse(*wakeUp));
        }
    }

    // A quick tap of one finger in slot 0: down at `from`, up `duration` later.
    void tap(int trackingID, TrackpadPoint at, std::int64_t from,
             std::int64_t duration = 60 * kMillisecond) {
        touch(0, trackingID, at).report(from);
        lift(0).report(from + duration);
    }

    // What the copy was shown, one line for each touch that began or lifted and each button,
    // in milliseconds since `origin`: "120 down 1", "180 up 1", "300 BTN_LEFT 1".
    std::vector<std::string> story(std::int64_t origin = 0) const {
        std::vector<std::string> lines;
        PadState before(layout_);
        for (const Written& written : written_) {
            const PadState& after = written.frame.state;
            const std::string at = std::to_string((written.at - origin) / kMillisecond);
            for (int slot = 0; slot < std::max(layout_->slotCount, 1); ++slot) {
                const int was = touchIn(before, slot);
                const int is = touchIn(after, slot);
                if (was >= 0 && is != was) {
                    lines.push_back(at + " up " + std::to_string(was));
                }
                if (is >= 0 && is != was) {
                    lines.push_back(at + " down " + std::to_string(is));
                }
            }
            if (after.isKeyDown(BTN_LEFT) != before.isKeyDown(BTN_LEFT)) {
                lines.push_back(at + " BTN_LEFT " + (after.isKeyDown(BTN_LEFT) ? "1" : "0"));
            }
            before = after;
        }
        return lines;
    }

    void retune(CornerTapTuning tuning, std::int64_t now) {
        keep(now, filter_.retune(tuning, now));
    }

    const std::vector<Written>& written() const { return written_; }
    const CornerTapFilter& filter() const { return filter_; }
    CornerTapFilter& filter() { return filter_; }
    const TouchpadDescription& description() const { return description_; }

  private:
    // The tracking id in `slot`, or 0 while a pad without slots is touched; -1 for none.
    static int touchIn(const PadState& state, int slot) {
        if (state.layout().slotCount == 0) {
            return state.isKeyDown(BTN_TOUCH) ? 0 : -1;
        }
        return state.trackingID(slot);
    }
    static int along(const AxisRange& range, double fraction) {
        return range.minimum +
               static_cast<int>(std::lround(fraction * (range.maximum - range.minimum)));
    }
    FilteredPad& set(std::uint16_t code, int value) {
        pending_.push_back({EV_ABS, code, value, 0});
        return *this;
    }
    void fingerKeys() {
        press(BTN_TOUCH, fingers_ > 0);
        press(BTN_TOOL_FINGER, fingers_ == 1);
        press(BTN_TOOL_DOUBLETAP, fingers_ == 2);
    }
    void keep(std::int64_t at, std::vector<PadFrame> frames) {
        for (PadFrame& frame : frames) {
            written_.push_back({at, std::move(frame)});
        }
    }

    TouchpadDescription description_;
    std::shared_ptr<const PadLayout> layout_;
    PadState state_;
    ContactAssembler assembler_;
    CornerTapFilter filter_;
    std::vector<InputEvent> pending_;
    int fingers_ = 0;
    std::vector<Written> written_;
};

}  // namespace quorelle::multitouch::test
