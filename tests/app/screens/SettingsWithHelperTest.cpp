// The settings sheet as a person has it, beside the real helper.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ApplicationWithHelperTest.h"
#include "GhostButton.h"
#include "SettingsSheet.h"
#include "ToggleSwitch.h"

namespace quorelle {
namespace {

using test::findByText;
using test::kWaitMilliseconds;

class SettingsWithHelperTest : public test::ApplicationWithHelperTest {
  protected:
    ToggleSwitch* openCornerGesturesSwitch() {
        GhostButton* settings = findByText<GhostButton>(QStringLiteral("Settings"));
        if (!settings) {
            return nullptr;
        }
        QTest::mouseClick(settings, Qt::LeftButton);
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            for (ToggleSwitch* toggle : topLevel->findChildren<ToggleSwitch*>()) {
                if (toggle->accessibleName() == QStringLiteral("Corner Gestures")) {
                    return toggle;
                }
            }
        }
        return nullptr;
    }

    bool savedIsEnabled() const {
        return std::get<AppConfiguration>(
                   loadConfigurationFile(sharedFolder() / SharedPaths::kConfigurationFileName))
            .isEnabled;
    }
};

// Off, the helper stops reading the trackpad once it has seen the saved switch, so a tap runs
// nothing; on again, it reads the trackpad and the same tap runs the action.
TEST_F(SettingsWithHelperTest, CornerGesturesSwitchTurnsTheHelpersActionsOffAndOn) {
    ToggleSwitch* toggle = openCornerGesturesSwitch();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isChecked());

    QTest::mouseClick(toggle, Qt::LeftButton);

    EXPECT_FALSE(savedIsEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return padReaders() == 0; }, kWaitMilliseconds))
        << helperLog();
    // No program reads the trackpad now, so the tap reaches no one: there is nothing to wait
    // for before looking.
    tap(2, "topLeft");
    EXPECT_FALSE(hasOpened());

    QTest::mouseClick(toggle, Qt::LeftButton);

    EXPECT_TRUE(savedIsEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return padReaders() == 1; }, kWaitMilliseconds))
        << helperLog();
    tap(2, "topLeft");
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasOpened(); }, kWaitMilliseconds)) << helperLog();
}

}  // namespace
}  // namespace quorelle
