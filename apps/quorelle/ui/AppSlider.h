#pragma once

#include <QWidget>

#include "SoftShadow.h"
#include "quorelle/screens/SliderRange.h"
#include "quorelle/screens/ValueFormat.h"

namespace quorelle {

// A continuous slider: a thin track, the accent fill up to the value and a round thumb on its
// end. Pressing anywhere on it moves the value there at once, and dragging follows the
// pointer. With the keyboard focus, the arrow keys move it by a step, Page Up and Page Down by
// five, Home and End to the ends (SliderRange::stepped). The thumb may reach half its width
// past either end of the track, so the widget keeps that much room on both sides of it.
class AppSlider : public QWidget {
    Q_OBJECT

  public:
    AppSlider(SliderRange range, ValueFormat format, QWidget* parent = nullptr);

    void setValue(double value);
    double value() const { return value_; }
    const SliderRange& range() const { return range_; }
    ValueFormat format() const { return format_; }

    // Where the track lies, in this widget's coordinates.
    QRectF trackRect() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    // The user moved the slider, with the pointer, the keys or a screen reader; the shown
    // value changes only through setValue.
    void valueDragged(double value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void dragTo(const QPointF& position);

    SliderRange range_;
    ValueFormat format_;
    double value_;
    bool isDragging_ = false;
    SoftShadow thumbShadow_;
};

}  // namespace quorelle
