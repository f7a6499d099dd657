#pragma once

#include <nlohmann/json.hpp>

#include "quorelle/gesture/RecognizerEvent.h"
#include "quorelle/gesture/TrackpadGesture.h"

namespace quorelle::diag {

// The output line of one recognizer event; members in a fixed order so that lines can be
// compared by eye across bug reports. A snapshot outside every zone has a null corner.
nlohmann::ordered_json eventLine(const RecognizerEvent& event);

// The output line of a gesture, also of a double tap released by a flush directive.
nlohmann::ordered_json gestureLine(const TrackpadGesture& gesture);

}  // namespace quorelle::diag
