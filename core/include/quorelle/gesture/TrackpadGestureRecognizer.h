#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/gesture/FrameTime.h"
#include "quorelle/gesture/RecognizerConfiguration.h"
#include "quorelle/gesture/RecognizerEvent.h"
#include "quorelle/gesture/TapSequence.h"
#include "quorelle/gesture/TrackpadGesture.h"

namespace quorelle {

// Turns contact frames into double and triple taps in the corner zones. It follows one
// touch at a time, known by its pad and its contact identifier, because frames of every pad
// go through one recognizer and pads number their contacts independently: without a touch
// it looks for one to begin, with one it follows it until it ends, as a tap or not; the taps
// are counted by a TapSequence. A palm in a corner drops both for a cooldown. It only ever sees
// frame timestamps: releasing a held-back double tap on time is the owner's job
// (flushPendingDoubleTap). Inside, every time is a FrameTime, so its rules give the same answer
// wherever the pad's clock stands. Not thread-safe.
class TrackpadGestureRecognizer {
  public:
    explicit TrackpadGestureRecognizer(RecognizerConfiguration configuration);

    std::vector<RecognizerEvent> ingest(const ContactFrame& frame);
    std::optional<TrackpadGesture> pendingDoubleTapGesture() const { return taps_.heldDoubleTap(); }
    std::vector<TrackpadGesture> flushPendingDoubleTap(double at, bool force);
    std::vector<TrackpadGesture> flush(double at) { return flushPendingDoubleTap(at, false); }

    const RecognizerConfiguration& configuration() const { return configuration_; }
    // New tuning for the frames to come; the followed touch, the tap sequence and a held-back
    // double tap carry over, so that a gesture made while the tuning changes is not lost.
    void reconfigure(const RecognizerConfiguration& configuration);

  private:
    // The time limits of the tuning, in recognizer time.
    struct TimeLimits {
        FrameTime maximumTapDuration;
        FrameTime palmRejectionCooldown;
        TapSequence::Windows tapWindows;
    };

    struct ActiveTouch {
        std::int32_t deviceID;
        std::int32_t identifier;
        std::optional<TrackpadCorner> corner;
        FrameTime startedAt;
        TrackpadPoint startPosition;
        TrackpadPoint lastPosition;
        double maxTravel;
        FrameTime lastSampledAt;
    };

    static TimeLimits timeLimitsOf(const RecognizerConfiguration& configuration);

    void selectValidContacts(const ContactFrame& frame);
    bool palmSuppresses(FrameTime t);
    void suppressRecognition();
    // One handler for each state of the touch: none followed, and one followed.
    void withoutTouch(const ContactFrame& frame, FrameTime t, std::vector<RecognizerEvent>& events);
    void withTouch(const ContactFrame& frame, FrameTime t, std::vector<RecognizerEvent>& events);
    void endActiveTouch(FrameTime t, std::vector<RecognizerEvent>& events);
    TouchSnapshot snapshot(const ContactFrame& frame, const TrackpadContact& contact) const;

    RecognizerConfiguration configuration_;
    TimeLimits limits_;
    std::optional<ActiveTouch> activeTouch_;
    TapSequence taps_;
    FrameTime palmSuppressedUntil_{0};
    // The current frame's valid contacts; kept as a member so ingest does not allocate.
    std::vector<const TrackpadContact*> validContacts_;
};

}  // namespace quorelle
