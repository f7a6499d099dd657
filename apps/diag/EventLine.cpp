/*
 * Turns recognizer events into ordered JSON objects and leaves writing them out to the caller.
 * eventLine picks a builder by the event's case, and the "event" member tells a reader which other
 * members to expect. A touch that began and a touch sample share one layout, while an ended touch
 * and a gesture each have their own.
 */
#include "EventLine.h"

#include <string>

namespace quorelle::diag {

namespace {

using nlohmann::ordered_json;

ordered_json cornerValue(const std::optional<TrackpadCorner>& corner) {
    if (!corner) {
        return nullptr;
    }
    return std::string(rawValue(*corner));
}

// A position coordinate that is NaN stays NaN in this object and becomes null once dumped, as JSON
// has no such number.
ordered_json snapshotLine(const char* eventName, const TouchSnapshot& snapshot) {
    return {{"event", eventName},
            {"deviceID", snapshot.deviceID},
            {"frame", snapshot.frame},
            {"identifier", snapshot.identifier},
            {"state", snapshot.state},
            {"position", {{"x", snapshot.position.x}, {"y", snapshot.position.y}}},
            {"corner", cornerValue(snapshot.corner)},
            {"validContactCount", snapshot.validContactCount},
            {"totalContactCount", snapshot.totalContactCount}};
}

ordered_json touchEndLine(const TouchEnd& end) {
    return {{"event", "touchEnded"},
            {"identifier", end.identifier},
            {"duration", end.duration},
            {"travel", end.travel}};
}

}  // namespace

ordered_json eventLine(const RecognizerEvent& event) {
    switch (event.eventCase()) {
        case RecognizerEvent::Case::touchBegan:
            return snapshotLine("touchBegan", event.snapshot());
        case RecognizerEvent::Case::touchSample:
            return snapshotLine("touchSample", event.snapshot());
        case RecognizerEvent::Case::touchEnded:
            return touchEndLine(event.touchEnd());
        case RecognizerEvent::Case::gesture:
            return gestureLine(event.trackpadGesture());
    }
    // Reached only when the case is none of the four above; the result is then a JSON null.
    return nullptr;
}

ordered_json gestureLine(const TrackpadGesture& gesture) {
    return {{"event", "gesture"},
            {"corner", std::string(rawValue(gesture.corner))},
            {"pattern", rawValue(gesture.pattern)},
            {"timestamp", gesture.timestamp}};
}

}  // namespace quorelle::diag
