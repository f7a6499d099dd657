#include "DropdownField.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "ElidedText.h"
#include "FocusRing.h"
#include "KeyboardKeys.h"
#include "SystemSymbol.h"
#include "ThemePainting.h"

namespace quorelle {

namespace {

constexpr int kFieldHorizontalPadding = 11;
constexpr int kFieldMinimumHeight = 38;
constexpr int kChevronSize = 12;
constexpr int kFieldSpacing = 8;

}  // namespace

DropdownField::DropdownField(QWidget* parent) : QAbstractButton(parent) {
    setFont(ThemePainting::font(AppTheme::callout));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

void DropdownField::keyPressEvent(QKeyEvent* event) {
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
    return {200, kFieldMinimumHeight};
}

QSize DropdownField::minimumSizeHint() const {
    return {2 * kFieldHorizontalPadding + kChevronSize + kFieldSpacing, kFieldMinimumHeight};
}

bool DropdownField::event(QEvent* event) {
    return showWholeTextWhenCut(event, *this, text(), textRect().width()) ||
           QAbstractButton::event(event);
}

// Before the chevron.
QRect DropdownField::textRect() const {
    return rect().adjusted(kFieldHorizontalPadding, 0,
                           -(kFieldHorizontalPadding + kChevronSize + kFieldSpacing), 0);
}

void DropdownField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.5);
    }
    const QPainterPath box = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                   AppTheme::buttonCornerRadius);
    painter.fillPath(box, ThemePainting::color(AppTheme::panel));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(box);

    const QRect content = rect().adjusted(kFieldHorizontalPadding, 0, -kFieldHorizontalPadding, 0);
    const QRect textArea = textRect();
    painter.setPen(ThemePainting::color(isPlaceholder_ ? AppTheme::muted : AppTheme::ink));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));

    const QPixmap chevron =
        renderSystemSymbol(SystemSymbol::chevronDown, ThemePainting::color(AppTheme::muted),
                           kChevronSize, devicePixelRatioF());
    painter.drawPixmap(content.right() - kChevronSize + 1, (height() - kChevronSize) / 2, chevron);
    if (FocusRing::isShown(*this)) {
        painter.setOpacity(1);
        FocusRing::paint(painter, continuousRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1),
                                                        AppTheme::buttonCornerRadius));
    }
}

}  // namespace quorelle
