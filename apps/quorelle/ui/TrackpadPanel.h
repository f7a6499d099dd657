#pragma once

#include <QWidget>

#include "quorelle/gesture/TrackpadCorner.h"

namespace quorelle {

class TrackpadMapView;

// The recessed section that holds the trackpad drawing: inside its padding, the drawing is
// centred and as large as the remaining height allows.
class TrackpadPanel : public QWidget {
    Q_OBJECT

  public:
    explicit TrackpadPanel(QWidget* parent = nullptr);

    TrackpadMapView& map() const { return *map_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    TrackpadMapView* map_;
};

}  // namespace quorelle
