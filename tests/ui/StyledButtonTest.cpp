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
