#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/gesture/FrameTime.h"
#include "quorelle/gesture/RecognizerConfiguration.h"
#include "quorelle/gesture/RecognizerEvent.h"
#include "quorelle/gesture/TrackpadGesture.h"

namespace quorelle {

// Turns contact frames into double and triple taps in the corner zones. It follows one
// touch at a time, known by its pad and its contact identifier, because frames of every pad
// go through one recognizer and pads number their contacts independently. It only ever sees
// frame timestamps: releasing a held-back double tap on time is the owner's job
// (flushPendingDoubleTap). Inside, every time is a FrameTime, so its rules give the same answer
// wherever the pad's clock stands. Not thread-safe.
class TrackpadGestureRecognizer {
  public:
    explicit TrackpadGestureRecognizer(RecognizerConfiguration configuration);

    std::vector<RecognizerEvent> ingest(const ContactFrame& frame);
    std::optional<TrackpadGesture> pendingDoubleTapGesture() const { return pendingDoubleTap_; }
    std::vector<TrackpadGesture> flushPendingDoubleTap(double at, bool force);
    std::vector<TrackpadGesture> flush(double at) { return flushPendingDoubleTap(at, false); }

    const RecognizerConfiguration& configuration() const { return configuration_; }
    // New tuning for the frames to come; the followed touch, the tap sequence and a held-back
    // double tap carry over, so that a gesture made while the tuning changes is not lost.
    void reconfigure(const RecognizerConfiguration& configuration);

  private:
    // The time limits of the tuning, in recognizer time.
    struct TimeLimits {
        FrameTime doubleTapWindow;
        FrameTime tripleTapWindow;
        FrameTime maximumTapDuration;
        FrameTime palmRejectionCooldown;
    };

    struct ActiveTouch {
        std::int32_t deviceID;
        std::int32_t identifier;
        std::optional<TrackpadCorner> corner;
        FrameTime startedAt;
        TrackpadPoint startPosition;
        TrackpadPoint lastPosition;
        double maxTravel;
    };

    static TimeLimits timeLimitsOf(const RecognizerConfiguration& configuration);

    void selectValidContacts(const ContactFrame& frame);
    bool palmSuppresses(FrameTime t);
    void suppressRecognition();
    void followActiveTouch(const ContactFrame& frame, FrameTime t,
                           std::vector<RecognizerEvent>& events);
    void pickUpTouch(const ContactFrame& frame, FrameTime t, std::vector<RecognizerEvent>& events);
    void appendActiveTouchEnd(FrameTime t, std::vector<RecognizerEvent>& events);
    std::optional<TrackpadGesture> countTap(TrackpadCorner corner, FrameTime t);
    TouchSnapshot snapshot(const ContactFrame& frame, const TrackpadContact& contact) const;
    FrameTime window() const;
    FrameTime gap(FrameTime t) const { return t - lastTapTimestamp_; }
    void resetTapSequence();
    void resetTapSequenceIfWindowPassed(FrameTime t);

    RecognizerConfiguration configuration_;
    TimeLimits limits_;
    std::optional<ActiveTouch> activeTouch_;
    FrameTime lastSampleTimestamp_{0};
    FrameTime lastTapTimestamp_{0};
    std::optional<TrackpadCorner> lastTapCorner_;
    int tapCount_ = 0;
    std::optional<TrackpadGesture> pendingDoubleTap_;
    FrameTime palmSuppressedUntil_{0};
    // The current frame's valid contacts; kept as a member so ingest does not allocate.
    std::vector<const TrackpadContact*> validContacts_;
};

}  // namespace quorelle
