#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "GhostButton.h"
#include "PrimaryButton.h"

namespace quorelle {
namespace {

// The ghost button's background is transparent, yet all of it takes clicks, not only the
// label in its middle.
TEST(GhostButtonTest, TakesClicksAnywhereInItsRectangle) {
    GhostButton button(QStringLiteral("Settings"));
    button.setSymbol(SystemSymbol::gear);
    button.resize(button.sizeHint());
    QSignalSpy clicks(&button, &QAbstractButton::clicked);

    const QRect area = button.rect();
    const QPoint points[] = {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(),
                             area.center()};
    for (const QPoint& point : points) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, point);
    }
    EXPECT_EQ(clicks.count(), std::size(points));
    EXPECT_GE(button.height(), 32);
}

// Disabled, the ghost button fades as a whole, border, symbol and label alike, and no longer
// shows the pointing hand of something to click.
TEST(GhostButtonTest, FadesAndDropsThePointingHandWhenDisabled) {
    GhostButton button(QStringLiteral("Settings"));
    button.setSymbol(SystemSymbol::gear);
    button.resize(button.sizeHint());
    auto darkPixels = [&] {
        const QImage image = button.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
            }
        }
        return count;
    };
    auto borderGrey = [&] { return qGray(button.grab().toImage().pixel(button.width() / 2, 0)); };

    const int enabledDark = darkPixels();
    const int enabledBorder = borderGrey();
    EXPECT_GT(enabledDark, 40) << "the label and the symbol should be dark enough to read";
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);

    button.setEnabled(false);
    EXPECT_EQ(darkPixels(), 0) << "the label and the symbol should fade";
    EXPECT_GT(borderGrey(), enabledBorder) << "the border should fade";
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);

    button.setEnabled(true);
    EXPECT_EQ(darkPixels(), enabledDark);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

// The disabled look is only a look: the grey button still reports clicks until its owner
// disables it.
TEST(PrimaryButtonTest, DisabledLookIsGreyButStillClickable) {
    PrimaryButton button(QStringLiteral("Assign Action"));
    button.resize(button.sizeHint());
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    const QPoint fillProbe(4, button.height() / 2);

    EXPECT_EQ(button.grab().toImage().pixelColor(fillProbe).rgb(), QColor(11, 122, 117).rgb());
    button.setDisabledLook(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(fillProbe).rgb(), QColor(217, 222, 231).rgb());

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace quorelle
