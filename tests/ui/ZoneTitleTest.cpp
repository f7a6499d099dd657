#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ZoneTitle.h"

namespace quorelle {
namespace {

constexpr TextStyle kTitleStyle = AppTheme::subheadline.weighted(FontWeight::semibold);
constexpr TextStyle kSmallestStyle = AppTheme::caption.weighted(FontWeight::semibold);

struct Ink {
    int inside = 0;
    int outside = 0;
};

// Draws the title into `zone` on a white canvas and counts the inked pixels in and out of it.
Ink inkOfTitle(const QRectF& zone, const QString& title) {
    QImage canvas(200, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setPen(Qt::black);
        drawZoneTitle(painter, zone, title, kTitleStyle);
    }
    Ink ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixelColor(x, y) != QColor(Qt::white)) {
                (zone.contains(QPointF(x + 0.5, y + 0.5)) ? ink.inside : ink.outside) += 1;
            }
        }
    }
    return ink;
}

// The smallest zones of the main window's drawing at its smallest size are about 33 x 24
// points; a title used to wrap over them and spill out in fragments.
TEST(ZoneTitleTest, TitleStaysInsideItsZoneWhateverItsSize) {
    // A zone too narrow for even "…" shows nothing rather than something outside it.
    const struct {
        QRectF zone;
        bool showsTitle;
    } cases[] = {{{60, 30, 120, 40}, true},
                 {{60, 30, 60, 24}, true},
                 {{60, 30, 33, 24}, true},
                 {{60, 30, 12, 12}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone.width());
        const Ink ink = inkOfTitle(c.zone, QStringLiteral("Bottom Right"));
        EXPECT_EQ(ink.outside, 0);
        EXPECT_EQ(ink.inside > 0, c.showsTitle);
    }
}

// The main window's drawing on a 1280 x 720 screen has zones of about 64 x 45 points, where
// "Bottom Left" and "Bottom Right" showed as "Bottom …".
TEST(ZoneTitleTest, TitleIsShownWholeOnTwoLinesOrSmallerBeforeItIsCut) {
    using testing::ElementsAre;
    const struct {
        QRectF zone;
        TextStyle style;
        testing::Matcher<QStringList> lines;
    } cases[] = {
        {{0, 0, 120, 40}, kTitleStyle, ElementsAre("Bottom Right")},
        {{0, 0, 64, 45}, kTitleStyle, ElementsAre("Bottom", "Right")},
        // Too low for two lines of the title's size: one line of the smallest.
        {{0, 0, 84, 18}, kSmallestStyle, ElementsAre("Bottom Right")},
        {{0, 0, 50, 30}, kSmallestStyle, ElementsAre("Bottom", "Right")},
        // The smallest zones, at the smallest corner zone and window.
        {{0, 0, 33, 24}, kSmallestStyle, ElementsAre(testing::Truly([](const QString& line) {
             return line.endsWith(u'…');
         }))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone.width() << " x " << c.zone.height());
        const ZoneTitleSetting setting =
            fitZoneTitle(c.zone, QStringLiteral("Bottom Right"), kTitleStyle);
        EXPECT_EQ(setting.style, c.style);
        EXPECT_THAT(setting.lines, c.lines);
        EXPECT_EQ(inkOfTitle(c.zone.translated(60, 30), QStringLiteral("Bottom Right")).outside, 0);
    }
}

}  // namespace
}  // namespace quorelle
