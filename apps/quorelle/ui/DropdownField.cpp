/*
 * Draws a field that shows one value and acts as a button. setValue keeps the text in the button
 * itself and the placeholder flag beside it, then asks for a repaint. textRect gives the room left
 * of the chevron to both the painting and the tool tip, so a text cut on screen is also one the
 * tool tip spells out. Opening a list is left to whoever listens for the button's click.
 */
#include "DropdownField.h"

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

DropdownField::DropdownField(QWidget* parent) : QAbstractButton(parent) {
    setFont(ThemePainting::font(AppTheme::callout));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

void DropdownField::keyPressEvent(QKeyEvent* event) {
    // Alt must be the only modifier. click() sends the key down the same path as a mouse click;
    // keys that neither branch takes go to the base button, which handles Space.
    if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_Down) {
        event->accept();
        click();
    } else if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

void DropdownField::setValue(const QString& text, bool isPlaceholder) {
    setText(text);
    isPlaceholder_ = isPlaceholder;
    update();
}

QSize DropdownField::sizeHint() const {
    return {200, static_cast<int>(Picker::fieldHeight)};
}

QSize DropdownField::minimumSizeHint() const {
    // Both paddings and the chevron with its spacing, so the text can shrink to nothing before the
    // chevron loses room.
    return {static_cast<int>(2 * Picker::fieldHorizontalPadding + Picker::dropdownChevronSize +
                             Picker::dropdownChevronSpacing),
            static_cast<int>(Picker::fieldHeight)};
}

bool DropdownField::event(QEvent* event) {
    return showWholeTextWhenCut(event, *this, text(), textRect().width()) ||
           QAbstractButton::event(event);
}

// Before the chevron.
QRect DropdownField::textRect() const {
    const int padding = static_cast<int>(Picker::fieldHorizontalPadding);
    return rect().adjusted(
        padding, 0,
        -padding - static_cast<int>(Picker::dropdownChevronSize + Picker::dropdownChevronSpacing),
        0);
}

void DropdownField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(Picker::disabledDropdownOpacity);
    }
    // The pen straddles the path, so half a point of inset keeps a 1-point outline inside the
    // widget.
    const QPainterPath box = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                   AppTheme::buttonCornerRadius);
    painter.fillPath(box, ThemePainting::color(AppTheme::panel));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(box);

    const int padding = static_cast<int>(Picker::fieldHorizontalPadding);
    const QRect content = rect().adjusted(padding, 0, -padding, 0);
    const QRect textArea = textRect();
    painter.setPen(ThemePainting::color(isPlaceholder_ ? AppTheme::muted : AppTheme::ink));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));

    const int chevronSize = static_cast<int>(Picker::dropdownChevronSize);
    const QPixmap chevron =
        renderSystemSymbol(SystemSymbol::chevronDown, ThemePainting::color(AppTheme::muted),
                           chevronSize, devicePixelRatioF());
    // right() of a QRect is its last column, hence the + 1: with a width of 200, a padding of 10
    // and a chevron of 12, right() is 189 and the chevron covers 178 to 189.
    painter.drawPixmap(content.right() - chevronSize + 1, (height() - chevronSize) / 2, chevron);
    if (FocusRing::isShown(*this)) {
        painter.setOpacity(1);
        FocusRing::paintInside(painter, rect(), AppTheme::buttonCornerRadius);
    }
}

}  // namespace quorelle
