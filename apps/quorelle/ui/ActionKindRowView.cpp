/*
 * A checkable button that paints two lines of text and, while checked, a tinted background. A
 * click or key only sends the button's clicked signal; the check mark changes when the owner
 * answers with setSelected(), so the rows show the owner's state and not the last click.
 * sizeHint() and paintEvent() use the same fonts and paddings and have to change together, or the
 * text no longer fits the row.
 */
#include "ActionKindRowView.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "FocusRing.h"
#include "KeyboardKeys.h"
#include "ThemePainting.h"
#include "quorelle/screens/ActionPickerLayout.h"

namespace quorelle {

namespace Picker = ActionPickerLayout;

ActionKindRowView::ActionKindRowView(const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle) {
    // The title is kept as the button's own text, which Qt also gives to screen readers as the
    // name.
    setText(title);
    setAccessibleDescription(subtitle);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    // One choice among the rows beside it: a radio button to screen readers, and the arrows go
    // from row to row, choosing as they go, with one Tab stop for the whole list.
    setCheckable(true);
    // Exclusive among the buttons of this kind with the same parent, so the rows of one list need
    // a common parent.
    setAutoExclusive(true);
}

void ActionKindRowView::setSelected(bool isSelected) {
    // Among several rows, Qt ignores unchecking the one that is checked, and unchecks it when
    // another gets checked. Setting each row in a loop therefore ends right whichever of the two
    // comes first.
    setChecked(isSelected);
}

bool ActionKindRowView::isSelected() const {
    return isChecked();
}

// The rows are checked only by the model: a click reports itself and leaves the check alone.
void ActionKindRowView::nextCheckState() {}

void ActionKindRowView::keyPressEvent(QKeyEvent* event) {
    // Enter is not a click for a plain button, so it is tried first. Space and the arrows are left
    // to the base class.
    if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

QSize ActionKindRowView::sizeHint() const {
    const QFontMetrics title(ThemePainting::font(AppTheme::headline));
    const QFontMetrics subtitle(ThemePainting::font(AppTheme::caption));
    // The width is only nominal, as the row expands to its list. With a padding of 10, a spacing
    // of 2 and lines of 18 and 14 the height is 22 + 32 = 54.
    return {100, static_cast<int>(2 * Picker::kindRowVerticalPadding + Picker::kindRowLineSpacing) +
                     title.height() + subtitle.height()};
}

void ActionKindRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isSelected()) {
        const QPainterPath background = continuousRoundedRect(
            QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Picker::kindRowCornerRadius);
        painter.fillPath(background, ThemePainting::color(AppTheme::accentSoft));
        painter.setPen(
            QPen(ThemePainting::color(AppTheme::accent.withOpacity(Picker::kindRowOutlineOpacity)),
                 AppTheme::borderWidth));
        painter.drawPath(background);
    }

    const int horizontal = static_cast<int>(Picker::kindRowHorizontalPadding);
    const int vertical = static_cast<int>(Picker::kindRowVerticalPadding);
    // In the 54 pixel row of that example the title takes 10 to 28 and the subtitle 30 to 44,
    // which leaves the lower padding of 10.
    const QRect content = rect().adjusted(horizontal, vertical, -horizontal, -vertical);
    const QFont titleFont = ThemePainting::font(AppTheme::headline);
    const QFont subtitleFont = ThemePainting::font(AppTheme::caption);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);

    painter.setFont(titleFont);
    painter.setPen(ThemePainting::color(AppTheme::ink));
    painter.drawText(QRect(content.left(), content.top(), content.width(), titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(text(), Qt::ElideRight, content.width()));
    painter.setFont(subtitleFont);
    painter.setPen(ThemePainting::color(AppTheme::muted));
    painter.drawText(
        QRect(content.left(),
              content.top() + titleMetrics.height() + static_cast<int>(Picker::kindRowLineSpacing),
              content.width(), subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, content.width()));
    // Last, so that the tint does not cover the ring, and inside the row because a widget cannot
    // paint beyond its own rectangle.
    if (FocusRing::isShown(*this)) {
        FocusRing::paintInside(painter, rect(), Picker::kindRowCornerRadius);
    }
}

}  // namespace quorelle
