#pragma once

#include <set>
#include <string>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/gesture/RecognizerConfiguration.h"
#include "quorelle/ports/Logger.h"

namespace quorelle {

// Logs the readings of every touch that lands in a corner zone, once per touch, so that the
// palm limits can be checked against what real pads report. A frame without contacts (all
// fingers lifted) lets the same identifiers be logged again.
class TouchShapeLog {
  public:
    void sample(const ContactFrame& frame, const RecognizerConfiguration& configuration,
                const CategoryLogger& logger);

  private:
    // "<deviceID>-<identifier>" of every touch logged since the pad was last empty.
    std::set<std::string> loggedTouchIdentifiers_;
};

}  // namespace quorelle
