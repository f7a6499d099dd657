/*
 * Fits a corner's title into its zone and draws it. fitZoneTitle tries settings from the most to
 * the least preferred and returns the first that fits; drawZoneTitle paints that setting in the
 * same inset room it was measured against, so a change to the insets affects both alike.
 */
#include "ZoneTitle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "ThemePainting.h"
#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {

namespace {

QRectF titleRoom(const QRectF& zone) {
    const double horizontal = TrackpadMapLayout::zoneTitleHorizontalInset;
    const double vertical = TrackpadMapLayout::zoneTitleVerticalInset;
    return zone.adjusted(horizontal, vertical, -horizontal, -vertical);
}

bool fits(const QStringList& lines, const QFontMetricsF& metrics, const QRectF& room) {
    const bool fitsAcross = std::ranges::all_of(lines, [&](const QString& line) {
        return metrics.horizontalAdvance(line) <= room.width();
    });
    // Height is counted as full line heights: two lines in a font 14 high need 28 of room.
    return fitsAcross && metrics.height() * static_cast<double>(lines.size()) <= room.height();
}

// The break between words that leaves the wider of the two lines narrowest; none for one word.
std::optional<QStringList> twoLines(const QString& title, const QFontMetricsF& metrics) {
    std::optional<QStringList> best;
    double bestWidth = 0;
    // The bound ends the search at -1, when no space is left, and also refuses a break at index 0,
    // which would leave the first line empty.
    for (qsizetype space = title.indexOf(' '); space > 0; space = title.indexOf(' ', space + 1)) {
        const QStringList lines{title.left(space), title.mid(space + 1)};
        const double width =
            std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
        // If one break gives widths 30 and 90 and the next 70 and 60, the wider lines are 90 and
        // 70, so the second wins. On a tie the earlier break stays.
        if (!best || width < bestWidth) {
            best = lines;
            bestWidth = width;
        }
    }
    return best;
}

}  // namespace

ZoneTitleSetting fitZoneTitle(const QRectF& zone, const QString& title, TextStyle style) {
    const QRectF room = titleRoom(zone);
    // The weight is carried over, so a title that has to shrink keeps its emphasis.
    const TextStyle smallest = AppTheme::caption.weighted(style.weight);
    for (const TextStyle candidate : {style, smallest}) {
        const QFontMetricsF metrics(ThemePainting::font(candidate));
        if (fits({title}, metrics, room)) {
            return {candidate, {title}};
        }
        if (const auto lines = twoLines(title, metrics); lines && fits(*lines, metrics, room)) {
            return {candidate, *lines};
        }
    }
    const QFontMetricsF metrics(ThemePainting::font(smallest));
    // A zone narrower than its two insets has a negative room width, which is raised to 0 before
    // eliding.
    return {smallest, {metrics.elidedText(title, Qt::ElideRight, std::max(room.width(), 0.0))}};
}

void drawZoneTitle(QPainter& painter, const QRectF& zone, const QString& title, TextStyle style) {
    const ZoneTitleSetting setting = fitZoneTitle(zone, title, style);
    painter.save();
    // The last resort is fitted in width only, so its line can be taller than the zone; the clip
    // keeps it inside, and intersecting respects a clip the caller has already set.
    painter.setClipRect(zone, Qt::IntersectClip);
    painter.setFont(ThemePainting::font(setting.style));
    painter.drawText(titleRoom(zone), Qt::AlignCenter, setting.lines.join('\n'));
    painter.restore();
}

}  // namespace quorelle
