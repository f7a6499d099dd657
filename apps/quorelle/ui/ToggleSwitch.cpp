/*
 * Paints a checkable button as a switch. The base class holds the on or off state and flips it on
 * a click, and paintEvent reads it afresh each time, so there is no second copy to keep in step.
 * Keys go to clickOnEnter first and to the base class if it declines.
 */
#include "ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

#include "FocusRing.h"
#include "KeyboardKeys.h"
#include "ThemePainting.h"
#include "quorelle/screens/SettingsLayout.h"

namespace quorelle {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // During construction the virtual call resolves to this class, so a subclass's own sizeHint
    // would not change the fixed size.
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
}

void ToggleSwitch::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

QSize ToggleSwitch::sizeHint() const {
    return ThemePainting::size(SettingsLayout::switchSize).toSize();
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(SettingsLayout::disabledSwitchOpacity);
    }
    const QRectF track = QRectF(rect());
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemePainting::color(isChecked() ? AppTheme::accent : AppTheme::line));
    painter.drawRoundedRect(track, radius, radius);

    const double inset = SettingsLayout::switchKnobInset;
    const double knobDiameter = track.height() - 2 * inset;
    // With a track of 40 by 24 and an inset of 2, the knob is 20 wide and starts at 2 when off and
    // at 40 - 2 - 20 = 18 when on.
    const double knobX = isChecked() ? track.right() - inset - knobDiameter : track.left() + inset;
    painter.setBrush(ThemePainting::color(AppTheme::white));
    painter.drawEllipse(QRectF(knobX, track.top() + inset, knobDiameter, knobDiameter));
    if (FocusRing::isShown(*this)) {
        // Outside the pill, which is already filled with the accent when on.
        QPainterPath ring;
        ring.addRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        FocusRing::paint(painter, ring);
    }
}

}  // namespace quorelle
