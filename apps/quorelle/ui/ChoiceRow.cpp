#include "ChoiceRow.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "ElidedText.h"
#include "FocusRing.h"
#include "KeyboardKeys.h"
#include "SystemSymbol.h"
#include "ThemePainting.h"

namespace quorelle {

namespace {

constexpr int kHorizontalPadding = 10;
constexpr int kMinimumHeight = 34;
constexpr int kGapBesideText = 10;
constexpr int kIconSize = 20;
constexpr int kCheckmarkSize = 12;
constexpr double kCurrentFillOpacity = 0.10;

}  // namespace

ChoiceRow::ChoiceRow(const QString& text, const QIcon& icon, bool isCurrent, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setText(text);
    setFont(ThemePainting::font(AppTheme::callout));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true);
    setChecked(isCurrent);
}

// Whether a row is current is the list's to say; a click only chooses.
void ChoiceRow::nextCheckState() {}

void ChoiceRow::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

QSize ChoiceRow::sizeHint() const {
    return {100, kMinimumHeight};
}

void ChoiceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isCurrent()) {
        painter.fillPath(continuousRoundedRect(QRectF(rect()), AppTheme::buttonCornerRadius),
                         ThemePainting::color(AppTheme::accent.withOpacity(kCurrentFillOpacity)));
    }
    const QRect content = rect().adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0);
    if (!icon_.isNull()) {
        icon_.paint(&painter,
                    QRect(content.left(), (height() - kIconSize) / 2, kIconSize, kIconSize));
    }
    if (isCurrent()) {
        const QPixmap checkmark =
            renderSystemSymbol(SystemSymbol::checkmark, ThemePainting::color(AppTheme::accent),
                               kCheckmarkSize, devicePixelRatioF());
        painter.drawPixmap(content.right() - kCheckmarkSize + 1, (height() - kCheckmarkSize) / 2,
                           checkmark);
    }
    const QRect textArea = textRect();
    painter.setPen(ThemePainting::color(AppTheme::ink));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width()));
    if (FocusRing::isShown(*this)) {
        FocusRing::paint(painter, continuousRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1),
                                                        AppTheme::buttonCornerRadius));
    }
}

bool ChoiceRow::event(QEvent* event) {
    return showWholeTextWhenCut(event, *this, text(), textRect().width()) ||
           QAbstractButton::event(event);
}

// Between the icon and the checkmark, where there are any.
QRect ChoiceRow::textRect() const {
    QRect area = rect().adjusted(kHorizontalPadding, 0, -kHorizontalPadding, 0);
    if (!icon_.isNull()) {
        area.setLeft(area.left() + kIconSize + kGapBesideText);
    }
    if (isCurrent()) {
        area.setRight(area.right() - kCheckmarkSize - kGapBesideText);
    }
    return area;
}

}  // namespace quorelle
