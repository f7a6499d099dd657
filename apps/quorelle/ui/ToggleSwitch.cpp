#include "ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

#include "FocusRing.h"
#include "KeyboardKeys.h"
#include "ThemePainting.h"

namespace quorelle {

namespace {

constexpr QSize kSize(38, 22);
constexpr double kKnobInset = 2;

}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize);
    setFocusPolicy(Qt::TabFocus);
}

void ToggleSwitch::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

QSize ToggleSwitch::sizeHint() const {
    return kSize;
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.45);
    }
    const QRectF track = QRectF(rect());
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemePainting::color(isChecked() ? AppTheme::accent : AppTheme::line));
    painter.drawRoundedRect(track, radius, radius);

    const double knobDiameter = track.height() - 2 * kKnobInset;
    const double knobX =
        isChecked() ? track.right() - kKnobInset - knobDiameter : track.left() + kKnobInset;
    painter.setBrush(ThemePainting::color(AppTheme::white));
    painter.drawEllipse(QRectF(knobX, track.top() + kKnobInset, knobDiameter, knobDiameter));
    if (FocusRing::isShown(*this)) {
        // Outside the pill, which is already filled with the accent when on.
        QPainterPath ring;
        ring.addRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        FocusRing::paint(painter, ring);
    }
}

}  // namespace quorelle
