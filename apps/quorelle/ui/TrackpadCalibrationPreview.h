#pragma once

#include <optional>
#include <vector>

#include "ItemGridView.h"
#include "SoftShadow.h"
#include "quorelle/gesture/TrackpadCorner.h"
#include "quorelle/screens/CalibrationGestureFeedback.h"

class QVariantAnimation;

namespace quorelle {

// The calibration sheet's drawing of the trackpad on a recessed panel: the four corner zones
// at the size being tried, the selected one highlighted, and a callout naming the gesture just
// recognised. Every gesture gets a callout of its own, which fades and grows in and fades and
// shrinks out, so that a newer gesture visibly replaces an older one. A left click in a zone
// selects its corner, and so do the arrows with Space or Enter (ItemGridView).
class TrackpadCalibrationPreview : public ItemGridView {
    Q_OBJECT

  public:
    explicit TrackpadCalibrationPreview(QWidget* parent = nullptr);

    void setState(TrackpadCorner selectedCorner, double cornerZone,
                  const std::optional<CalibrationGestureFeedback>& feedback);

    // Where the trackpad itself is drawn.
    QRectF bodyRect() const;
    QRectF zoneRect(TrackpadCorner corner) const;
    // The callout of the gesture being shown at its full size; none when no gesture is shown.
    std::optional<QRectF> calloutRect() const;
    // True once the callouts have finished coming and going.
    bool isSettled() const;

    QSize sizeHint() const override;

    int itemCount() const override;
    QRectF itemRect(int index) const override;
    QString itemName(int index) const override;

  Q_SIGNALS:
    void cornerClicked(TrackpadCorner corner);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Callout {
        CalibrationGestureFeedback feedback;
        // Runs from 0 (gone) to 1 (fully shown) and back.
        QVariantAnimation* animation;
        bool isLeaving = false;
    };

    void showCallout(const CalibrationGestureFeedback& feedback);
    void dismissCallout(Callout& callout, double seconds);
    void removeCallout(const QVariantAnimation* animation);
    Callout* currentCallout();
    const Callout* currentCallout() const;
    QRectF calloutShape(const Callout& callout) const;

    void paintFrame(QPainter& painter) const;
    void paintZone(QPainter& painter, TrackpadCorner corner) const;
    void paintCallout(QPainter& painter, const Callout& callout) const;

    SoftShadow bodyShadow_;
    SoftShadow calloutShadow_;
    TrackpadCorner selectedCorner_ = TrackpadCorner::topLeft;
    double cornerZone_ = 0;
    std::vector<Callout> callouts_;
};

}  // namespace quorelle
