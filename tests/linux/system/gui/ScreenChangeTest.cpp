#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <string>
#include <vector>

#include "LinuxSystemNotifications.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;

// Qt offers no public way to plug in or move a screen, so the test emits the signals the
// platform integration emits when that happens. Without buses only the screens (and udev)
// remain as sources.
TEST(ScreenChangeTest, EveryScreenAddedRemovedOrMovedIsADisplayChange) {
    const QDBusConnection unreachable(QStringLiteral("quorelle-test-unreachable"));
    LinuxSystemNotifications notifications(unreachable, unreachable);
    std::vector<std::string> reasons;
    notifications.observe([&](const std::string& reason) { reasons.push_back(reason); });
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);

    emit screen->geometryChanged(QRect(0, 0, 1280, 800));
    EXPECT_THAT(reasons, ElementsAre("display change"));

    reasons.clear();
    emit qGuiApp->screenAdded(screen);
    emit screen->geometryChanged(QRect(0, 0, 1920, 1080));
    EXPECT_THAT(reasons, ElementsAre("display change", "display change"));

    reasons.clear();
    emit qGuiApp->screenRemoved(screen);
    EXPECT_THAT(reasons, ElementsAre("display change"));
}

}  // namespace
}  // namespace quorelle
