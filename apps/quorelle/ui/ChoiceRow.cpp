/*
 * Draws one row of a list as a checkable button whose checked state means "current". That state is
 * set at construction and nothing in the row changes it afterwards; a click or key only emits the
 * button's signals. textRect() gives the room for the text to both painting and the tooltip, so
 * the two agree on when the text is cut.
 */
#include "ChoiceRow.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "ElidedText.h"
#include "FocusRing.h"
#include "KeyboardKeys.h"
#include "SystemSymbol.h"
#include "ThemePainting.h"
#include "quorelle/screens/ActionPickerLayout.h"

namespace quorelle {

namespace Picker = ActionPickerLayout;

ChoiceRow::ChoiceRow(const QString& text, const QIcon& icon, bool isCurrent, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setText(text);
    setFont(ThemePainting::font(AppTheme::callout));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Reached with Tab or from code; a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    // Has to come first, since a button that is not checkable ignores setChecked().
    setCheckable(true);
    setChecked(isCurrent);
}

// Whether a row is current is the list's to say; a click only chooses.
void ChoiceRow::nextCheckState() {}

void ChoiceRow::keyPressEvent(QKeyEvent* event) {
    // Only keys that clickOnEnter() leaves go to the base class, which handles Space.
    if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

QSize ChoiceRow::sizeHint() const {
    // The width is nominal, as the row expands sideways; the fixed policy makes the height exact.
    return {100, static_cast<int>(Picker::choiceMinimumHeight)};
}

void ChoiceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isCurrent()) {
        painter.fillPath(
            continuousRoundedRect(QRectF(rect()), AppTheme::buttonCornerRadius),
            ThemePainting::color(AppTheme::accent.withOpacity(Picker::currentChoiceFillOpacity)));
    }
    const int padding = static_cast<int>(Picker::choiceHorizontalPadding);
    const QRect content = rect().adjusted(padding, 0, -padding, 0);
    if (!icon_.isNull()) {
        const int iconSize = static_cast<int>(Picker::choiceIconSize);
        icon_.paint(&painter, QRect(content.left(), (height() - iconSize) / 2, iconSize, iconSize));
    }
    if (isCurrent()) {
        const int checkmarkSize = static_cast<int>(Picker::choiceCheckmarkSize);
        // Rendered for the screen's pixel ratio, so it stays sharp on dense displays.
        const QPixmap checkmark =
            renderSystemSymbol(SystemSymbol::checkmark, ThemePainting::color(AppTheme::accent),
                               checkmarkSize, devicePixelRatioF());
        // QRect::right() is the last column inside, hence the + 1: with right() at 107 and a size
        // of 12, the checkmark covers 96 to 107.
        painter.drawPixmap(content.right() - checkmarkSize + 1, (height() - checkmarkSize) / 2,
                           checkmark);
    }
    const QRect textArea = textRect();
    painter.setPen(ThemePainting::color(AppTheme::ink));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
    if (FocusRing::isShown(*this)) {
        FocusRing::paintInside(painter, rect(), AppTheme::buttonCornerRadius);
    }
}

bool ChoiceRow::event(QEvent* event) {
    return showWholeTextWhenCut(event, *this, text(), textRect().width()) ||
           QAbstractButton::event(event);
}

// Between the icon and the checkmark, where there are any.
QRect ChoiceRow::textRect() const {
    const int padding = static_cast<int>(Picker::choiceHorizontalPadding);
    QRect area = rect().adjusted(padding, 0, -padding, 0);
    if (!icon_.isNull()) {
        // Moves only the left edge, so the area narrows. In a row 200 wide with padding 8, icon
        // 20, checkmark 12 and gaps of 6, the text runs from 34 to 173.
        area.setLeft(area.left() +
                     static_cast<int>(Picker::choiceIconSize + Picker::choiceGapBesideText));
    }
    if (isCurrent()) {
        area.setRight(area.right() -
                      static_cast<int>(Picker::choiceCheckmarkSize + Picker::choiceGapBesideText));
    }
    return area;
}

}  // namespace quorelle
