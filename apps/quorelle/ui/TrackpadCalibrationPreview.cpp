/*
 * Shows a trackpad with selectable corner zones and an animated callout for the latest gesture.
 * The owner pushes state in through setState, and clicks go out as cornerClicked without changing
 * the selection here. All geometry is derived from bodyRect, so zones, callouts and item
 * rectangles move together. callouts_ holds the callout being shown plus earlier ones still fading
 * out; each has its own animation, whose value drives the painting and whose end removes a callout
 * that is leaving.
 */
#include "TrackpadCalibrationPreview.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <string_view>

#include "ThemePainting.h"
#include "TrackpadPainting.h"
#include "quorelle/screens/CalibrationLayout.h"
#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {

namespace {

namespace Layout = CalibrationLayout;

// Passes the length along, as a string_view need not end in a null character.
QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Starts fast and slows to a stop, as the desktop's own ease-out does.
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) by itself; the arguments are two control points and the end,
    // which an easing curve needs at (1, 1).
    curve.addCubicBezierSegment({0, 0}, {0.58, 1}, {1, 1});
    return curve;
}

int milliseconds(double seconds) {
    return static_cast<int>(seconds * 1000);
}

}  // namespace

TrackpadCalibrationPreview::TrackpadCalibrationPreview(QWidget* parent)
    : ItemGridView(2, QAccessible::Grouping, QAccessible::RadioButton, parent),
      bodyShadow_{
          ThemePainting::color(AppTheme::ink.withOpacity(TrackpadMapLayout::bodyShadowOpacity)),
          TrackpadMapLayout::bodyShadowRadius,
          {0, TrackpadMapLayout::bodyShadowOffset}},
      calloutShadow_{
          ThemePainting::color(AppTheme::accent.withOpacity(Layout::calloutShadowOpacity)),
          Layout::calloutShadowRadius,
          {0, Layout::calloutShadowOffset}} {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Trackpad corners"));
    // Only reports the corner. selectedCorner_ changes when the owner answers with setState.
    connect(this, &ItemGridView::itemChosen, this,
            [this](int index) { Q_EMIT cornerClicked(TrackpadPainting::cornerAt(index)); });
}

void TrackpadCalibrationPreview::setState(
    TrackpadCorner selectedCorner, double cornerZone,
    const std::optional<CalibrationGestureFeedback>& feedback) {
    selectedCorner_ = selectedCorner;
    cornerZone_ = cornerZone;
    setChosenItem(TrackpadPainting::indexOf(selectedCorner));
    Callout* current = currentCallout();
    // Callouts are told apart by id, so repeated calls with the same feedback do not restart the
    // animation. With id 7 showing, another 7 does nothing, 8 sends 7 away and brings in a new
    // callout, and no feedback fades out whichever is current.
    if (feedback && (current == nullptr || current->feedback.id != feedback->id)) {
        showCallout(*feedback);
    } else if (!feedback && current != nullptr) {
        dismissCallout(*current, Layout::calloutDisappearSeconds);
    }
    // Comes after the callout changes, because itemName reads the current callout.
    itemNamesChanged();
    update();
}

QRectF TrackpadCalibrationPreview::bodyRect() const {
    const double padding = Layout::previewPadding;
    const QRectF content = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    const Rect frame = TrackpadMapLayout::mapFrame(ThemePainting::size(content.size()));
    // Rounded to whole pixels here, once, so everything placed relative to the body starts from
    // the same crisp edges.
    return QRectF(ThemePainting::rect(frame).translated(content.topLeft()).toRect());
}

QRectF TrackpadCalibrationPreview::zoneRect(TrackpadCorner corner) const {
    const QRectF body = bodyRect();
    const Rect zone =
        TrackpadMapLayout::zoneFrame(corner, ThemePainting::size(body.size()), cornerZone_);
    // The layout gives the zone relative to the body's corner; the shift brings it into widget
    // coordinates.
    return ThemePainting::rect(zone).translated(body.topLeft());
}

std::optional<QRectF> TrackpadCalibrationPreview::calloutRect() const {
    if (const Callout* current = currentCallout()) {
        return calloutShape(*current);
    }
    return std::nullopt;
}

bool TrackpadCalibrationPreview::isSettled() const {
    // Callouts on their way out count too. With no callouts at all the result is true.
    return std::all_of(callouts_.begin(), callouts_.end(), [](const Callout& callout) {
        return callout.animation->state() != QAbstractAnimation::Running;
    });
}

QSize TrackpadCalibrationPreview::sizeHint() const {
    return ThemePainting::size(Layout::previewPreferredSize).toSize();
}

int TrackpadCalibrationPreview::itemCount() const {
    return static_cast<int>(allTrackpadCorners.size());
}

QRectF TrackpadCalibrationPreview::itemRect(int index) const {
    return zoneRect(TrackpadPainting::cornerAt(index));
}

// A zone with a gesture on it says so, as its callout does.
QString TrackpadCalibrationPreview::itemName(int index) const {
    const TrackpadCorner corner = TrackpadPainting::cornerAt(index);
    const Callout* current = currentCallout();
    // A callout that is fading out no longer counts, so its zone goes back to the plain name at
    // once.
    if (current != nullptr && current->feedback.corner == corner) {
        return TrackpadPainting::zoneName(corner) + QStringLiteral(": ") +
               qString(displayTitle(current->feedback.pattern));
    }
    return TrackpadPainting::zoneName(corner);
}

// The earlier callout makes way as quickly as the new one comes.
void TrackpadCalibrationPreview::showCallout(const CalibrationGestureFeedback& feedback) {
    if (Callout* current = currentCallout()) {
        // Marks the old callout as leaving before the new one is added, so at most one callout is
        // current at a time.
        dismissCallout(*current, Layout::calloutAppearSeconds);
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(milliseconds(Layout::calloutAppearSeconds));
    animation->setEasingCurve(easeOut());
    connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // This connection serves both the entrance and the exit. When the entrance ends, isLeaving is
    // still false and removeCallout keeps the callout.
    connect(animation, &QVariantAnimation::finished, this,
            [this, animation] { removeCallout(animation); });
    callouts_.push_back({feedback, animation});
    animation->start();
}

void TrackpadCalibrationPreview::dismissCallout(Callout& callout, double seconds) {
    QVariantAnimation& animation = *callout.animation;
    // Read before the animation is reconfigured, so a callout interrupted at 0.4 fades from 0.4 to
    // 0 instead of jumping to full first.
    const double shown = animation.currentValue().toDouble();
    // Set before the restart, so that removeCallout recognises the callout when the exit finishes.
    // The stop() below does not emit finished, so it cannot be dropped early.
    callout.isLeaving = true;
    animation.stop();
    animation.setStartValue(shown);
    animation.setEndValue(0.0);
    animation.setDuration(milliseconds(seconds));
    animation.start();
}

// Called whenever an animation ends: only a callout that has gone is dropped.
void TrackpadCalibrationPreview::removeCallout(const QVariantAnimation* animation) {
    const auto gone = std::find_if(callouts_.begin(), callouts_.end(), [&](const Callout& callout) {
        return callout.animation == animation && callout.isLeaving;
    });
    if (gone != callouts_.end()) {
        // Deleted later because this runs inside the animation's own finished signal.
        gone->animation->deleteLater();
        callouts_.erase(gone);
        update();
    }
}

TrackpadCalibrationPreview::Callout* TrackpadCalibrationPreview::currentCallout() {
    const auto current = std::find_if(callouts_.begin(), callouts_.end(),
                                      [](const Callout& callout) { return !callout.isLeaving; });
    return current == callouts_.end() ? nullptr : &*current;
}

const TrackpadCalibrationPreview::Callout* TrackpadCalibrationPreview::currentCallout() const {
    // The cast is sound because the other overload only searches, and the result becomes const
    // again.
    return const_cast<TrackpadCalibrationPreview*>(this)->currentCallout();
}

QRectF TrackpadCalibrationPreview::calloutShape(const Callout& callout) const {
    const QFontMetricsF metrics(ThemePainting::font(Layout::calloutFont));
    // The capsule fits its text: a title 60 wide with a padding of 10 on each side gives 80.
    const QSizeF size(metrics.horizontalAdvance(qString(displayTitle(callout.feedback.pattern))) +
                          2 * Layout::calloutHorizontalPadding,
                      metrics.height() + 2 * Layout::calloutVerticalPadding);
    const QRectF body = bodyRect();
    const Point center = Layout::calloutPosition(callout.feedback.corner,
                                                 ThemePainting::size(body.size()), cornerZone_);
    return ThemePainting::rect(Rect::centered(center, ThemePainting::size(size)))
        .translated(body.topLeft());
}

void TrackpadCalibrationPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter);
    TrackpadPainting::paintBody(painter, bodyRect(), Layout::bodyCornerRadius, bodyShadow_);
    for (TrackpadCorner corner : allTrackpadCorners) {
        paintZone(painter, corner);
    }
    if (const std::optional<int> focused = focusRingItem()) {
        const TrackpadCorner corner = TrackpadPainting::cornerAt(*focused);
        TrackpadPainting::paintZoneFocusRing(painter, zoneRect(corner), corner);
    }
    // Painted last, above the zones, and in order of arrival, so a new callout covers one that is
    // still fading.
    for (const Callout& callout : callouts_) {
        paintCallout(painter, callout);
    }
}

void TrackpadCalibrationPreview::paintFrame(QPainter& painter) const {
    ThemePainting::paintCard(painter, rect(), AppTheme::soft, AppTheme::line);
}

void TrackpadCalibrationPreview::paintZone(QPainter& painter, TrackpadCorner corner) const {
    const TrackpadMapLayout::ZoneAppearance look = TrackpadMapLayout::zoneAppearance(
        corner == selectedCorner_, Layout::selectedZoneOutlineWidth);
    TrackpadPainting::paintZone(painter, zoneRect(corner), corner, look);
}

void TrackpadCalibrationPreview::paintCallout(QPainter& painter, const Callout& callout) const {
    const double shown = callout.animation->currentValue().toDouble();
    // Runs from the hidden scale up to 1: with a hidden scale of 0.8, a callout half shown is
    // drawn at 0.8 + 0.2 * 0.5 = 0.9.
    const double scale = Layout::calloutHiddenScale + (1 - Layout::calloutHiddenScale) * shown;
    const QRectF shape = calloutShape(callout);
    const double radius = shape.height() / 2;

    painter.save();
    painter.setOpacity(shown);
    // The origin moves to the capsule's centre before scaling, so it grows in place rather than
    // sliding away from the widget's corner.
    painter.translate(shape.center());
    painter.scale(scale, scale);
    const QRectF local = shape.translated(-shape.center());
    QPainterPath capsule;
    capsule.addRoundedRect(local, radius, radius);
    // Only the painter is scaled, not the path, so the shape stays the same from frame to frame
    // and the kept blur can be reused.
    calloutShadow_.paint(painter, capsule);
    painter.fillPath(capsule, ThemePainting::color(AppTheme::accent));
    painter.setFont(ThemePainting::font(Layout::calloutFont));
    painter.setPen(ThemePainting::color(AppTheme::white));
    painter.drawText(local, Qt::AlignCenter, qString(displayTitle(callout.feedback.pattern)));
    // Undoes the opacity and transform, which would otherwise carry over to the next callout.
    painter.restore();
}

}  // namespace quorelle
