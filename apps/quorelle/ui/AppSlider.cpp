#include "AppSlider.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <optional>

#include "FocusRing.h"
#include "ThemePainting.h"
#include "quorelle/screens/CalibrationLayout.h"

namespace quorelle {

namespace {

namespace Layout = CalibrationLayout;

constexpr double kThumbRadius = Layout::sliderThumbDiameter / 2;

QRectF capsule(double left, double width, double centerY) {
    return {left, centerY - Layout::sliderTrackHeight / 2, width, Layout::sliderTrackHeight};
}

}  // namespace

AppSlider::AppSlider(SliderRange range, ValueFormat format, QWidget* parent)
    : QWidget(parent),
      range_(range),
      format_(format),
      value_(range.lower),
      thumbShadow_(
          ThemePainting::color(AppTheme::ink.withOpacity(Layout::sliderThumbShadowOpacity)),
          Layout::sliderThumbShadowRadius, {0, Layout::sliderThumbShadowOffset}) {
    setFixedHeight(static_cast<int>(Layout::sliderHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void AppSlider::setValue(double value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    QAccessibleValueChangeEvent event(this, displayedValue(value, format_));
    QAccessible::updateAccessibility(&event);
    update();
}

QRectF AppSlider::trackRect() const {
    return QRectF(rect()).adjusted(kThumbRadius, 0, -kThumbRadius, 0);
}

QSize AppSlider::sizeHint() const {
    return {200, static_cast<int>(Layout::sliderHeight)};
}

void AppSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const double centerY = track.center().y();
    const double fillWidth = std::max(track.width(), 1.0) * range_.fraction(value_);

    const QRectF trackShape = capsule(track.left(), track.width(), centerY);
    const double capRadius = Layout::sliderTrackHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemePainting::color(Layout::sliderTrack));
    painter.drawRoundedRect(trackShape, capRadius, capRadius);
    painter.setBrush(ThemePainting::color(AppTheme::accent));
    painter.drawRoundedRect(capsule(track.left(), fillWidth, centerY), capRadius, capRadius);

    // Half a pixel in, so that the outline covers whole pixels.
    const QRectF thumb(track.left() + fillWidth - kThumbRadius, centerY - kThumbRadius,
                       Layout::sliderThumbDiameter, Layout::sliderThumbDiameter);
    QPainterPath thumbShape;
    thumbShape.addEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
    thumbShadow_.paint(painter, thumbShape);
    painter.setBrush(ThemePainting::color(AppTheme::panel));
    painter.setPen(QPen(ThemePainting::color(Layout::sliderThumbOutline), AppTheme::borderWidth));
    painter.drawPath(thumbShape);
    if (FocusRing::isShown(*this)) {
        QPainterPath ring;
        ring.addEllipse(thumb.adjusted(-1, -1, 1, 1));
        FocusRing::paint(painter, ring);
    }
}

void AppSlider::keyPressEvent(QKeyEvent* event) {
    std::optional<double> value;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            value = range_.stepped(value_, -1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            value = range_.stepped(value_, 1);
            break;
        case Qt::Key_PageDown:
            value = range_.stepped(value_, -5);
            break;
        case Qt::Key_PageUp:
            value = range_.stepped(value_, 5);
            break;
        case Qt::Key_Home:
            value = range_.lower;
            break;
        case Qt::Key_End:
            value = range_.upper;
            break;
        default:
            break;
    }
    if (!value || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (*value != value_) {
        Q_EMIT valueDragged(*value);
    }
}

void AppSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void AppSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void AppSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    isDragging_ = true;
    dragTo(event->position());
}

void AppSlider::mouseMoveEvent(QMouseEvent* event) {
    if (isDragging_) {
        dragTo(event->position());
    }
}

void AppSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isDragging_) {
        // The release point counts as a last drag step, in case the pointer moved since the
        // previous event.
        dragTo(event->position());
        isDragging_ = false;
    }
}

void AppSlider::dragTo(const QPointF& position) {
    const QRectF track = trackRect();
    // Qt keeps sending moves to the pressed widget when the pointer leaves it, so the offset
    // passed on can be negative or larger than the track's width.
    Q_EMIT valueDragged(range_.valueAt(position.x() - track.left(), track.width()));
}

}  // namespace quorelle
