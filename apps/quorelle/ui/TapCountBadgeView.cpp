/*
 * Paints a fixed-size rounded tile with two centred lines of text. The constructor sets size and
 * font once, while setBadge stores a copy of the badge and schedules a repaint. paintEvent then
 * takes the fill, text colour and both lines from that copy.
 */
#include "TapCountBadgeView.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "ThemePainting.h"

namespace quorelle {

TapCountBadgeView::TapCountBadgeView(QWidget* parent) : QWidget(parent) {
    setFixedSize(ThemePainting::size(TapCountBadge::size).toSize());
    setFont(ThemePainting::font(TapCountBadge::font));
}

void TapCountBadgeView::setBadge(const TapCountBadge& badge) {
    badge_ = badge;
    setAccessibleName(QString::fromStdString(badge.accessibilityLabel));
    update();
}

void TapCountBadgeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRoundedRect(rect(), AppTheme::cardCornerRadius),
                     ThemePainting::color(badge_.fill));

    // Two lines without spacing, centred as one block.
    const QFontMetricsF metrics(font());
    // With a 44-pixel tile and 16-pixel lines, top is 6 and the second line starts at 22. The
    // painter starts with the widget's font, so these metrics match the drawn text.
    const double lineHeight = metrics.height();
    const double top = (height() - 2 * lineHeight) / 2;
    painter.setPen(ThemePainting::color(badge_.textColor));
    painter.drawText(QRectF(0, top, width(), lineHeight), Qt::AlignCenter,
                     QString::fromStdString(badge_.firstLine));
    painter.drawText(QRectF(0, top + lineHeight, width(), lineHeight), Qt::AlignCenter,
                     QString::fromStdString(badge_.secondLine));
}

}  // namespace quorelle
