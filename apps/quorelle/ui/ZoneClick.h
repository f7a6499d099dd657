#pragma once

#include <QRectF>
#include <optional>

#include "quorelle/gesture/TrackpadCorner.h"

class QMouseEvent;

namespace quorelle {

// A click on a corner zone of a trackpad drawing: a left-button press and release in the same
// zone. Clicks on the bare surface between the zones select nothing.
class ZoneClick {
  public:
    // `body` is where the trackpad is drawn, in the widget's coordinates.
    void press(const QMouseEvent& event, const QRectF& body, double cornerZone);
    // The zone clicked, if the release completes a click.
    std::optional<TrackpadCorner> release(const QMouseEvent& event, const QRectF& body,
                                          double cornerZone);

  private:
    std::optional<TrackpadCorner> pressedZone_;
};

}  // namespace quorelle
