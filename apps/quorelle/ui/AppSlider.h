#pragma once

#include <QWidget>

#include "SoftShadow.h"
#include "quorelle/screens/SliderRange.h"

namespace quorelle {

// A continuous slider: a thin track, the accent fill up to the value and a round thumb on its
// end. Pressing anywhere on it moves the value there at once, and dragging follows the
// pointer. The thumb may reach half its width past either end of the track, so the widget
// keeps that much room on both sides of it.
class AppSlider : public QWidget {
    Q_OBJECT

  public:
    AppSlider(SliderRange range, QWidget* parent = nullptr);

    void setValue(double value);
    double value() const { return value_; }

    // Where the track lies, in this widget's coordinates.
    QRectF trackRect() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    // The user moved the slider; the shown value changes only through setValue.
    void valueDragged(double value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void dragTo(const QPointF& position);

    SliderRange range_;
    double value_;
    bool isDragging_ = false;
    SoftShadow thumbShadow_;
};

}  // namespace quorelle
