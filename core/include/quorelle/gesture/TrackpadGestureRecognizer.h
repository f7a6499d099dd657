#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/gesture/RecognizerConfiguration.h"
#include "quorelle/gesture/RecognizerEvent.h"
#include "quorelle/gesture/TrackpadGesture.h"

namespace quorelle {

// Turns contact frames into double and triple taps in the corner zones. It follows one
// touch at a time, known by its pad and its contact identifier, because frames of every pad
// go through one recognizer and pads number their contacts independently. It only ever sees
// frame timestamps: releasing a held-back double tap on time is the owner's job
// (flushPendingDoubleTap). Not thread-safe.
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
    void reconfigure(const RecognizerConfiguration& configuration) {
        configuration_ = configuration;
    }

  private:
    struct ActiveTouch {
        std::int32_t deviceID;
        std::int32_t identifier;
        std::optional<TrackpadCorner> corner;
        double startedAt;
        TrackpadPoint startPosition;
        TrackpadPoint lastPosition;
        double maxTravel;
    };

    void selectValidContacts(const ContactFrame& frame);
    bool palmSuppresses(double t);
    void suppressRecognition();
    void followActiveTouch(const ContactFrame& frame, std::vector<RecognizerEvent>& events);
    void pickUpTouch(const ContactFrame& frame, std::vector<RecognizerEvent>& events);
    void appendActiveTouchEnd(double t, std::vector<RecognizerEvent>& events);
    std::optional<TrackpadGesture> countTap(TrackpadCorner corner, double t);
    TouchSnapshot snapshot(const ContactFrame& frame, const TrackpadContact& contact) const;
    double window() const;
    double gap(double t) const { return t - lastTapTimestamp_; }
    void resetTapSequence();
    void resetTapSequenceIfWindowPassed(double t);

    RecognizerConfiguration configuration_;
    std::optional<ActiveTouch> activeTouch_;
    double lastSampleTimestamp_ = 0;
    double lastTapTimestamp_ = 0;
    std::optional<TrackpadCorner> lastTapCorner_;
    int tapCount_ = 0;
    std::optional<TrackpadGesture> pendingDoubleTap_;
    double palmSuppressedUntil_ = 0;
    // The current frame's valid contacts; kept as a member so ingest does not allocate.
    std::vector<const TrackpadContact*> validContacts_;
};

}  // namespace quorelle
