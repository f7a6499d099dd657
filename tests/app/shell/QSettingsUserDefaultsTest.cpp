/*
 * Tests QSettingsUserDefaults, which keeps boolean flags in a QSettings object that the caller
 * owns. Each test works on an INI file in a temporary folder of its own, and checks either that a
 * second pair of objects finds the flags again or that the file itself holds them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "QSettingsUserDefaults.h"
#include "quorelle/screens/LoginItemController.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

class QSettingsUserDefaultsTest : public testing::Test {
  protected:
    QString settingsFile() const {
        return QString::fromStdString((folder.path() / "Quorelle.conf").string());
    }

    test::TemporaryDirectory folder;
};

TEST_F(QSettingsUserDefaultsTest, FlagsSurviveARelaunch) {
    constexpr const char* key = LoginItemController::kDidApplyDefaultKey;
    {
        // The block ends both objects before the file is opened again, as a quit would.
        QSettings settings(settingsFile(), QSettings::IniFormat);
        QSettingsUserDefaults defaults(settings);
        EXPECT_FALSE(defaults.boolValue(key));

        defaults.setBoolValue(key, true);
        defaults.setBoolValue("analytics.hasOpenedApp", false);
        EXPECT_TRUE(defaults.boolValue(key));
    }

    QSettings settings(settingsFile(), QSettings::IniFormat);
    QSettingsUserDefaults relaunched(settings);
    EXPECT_TRUE(relaunched.boolValue(key));
    EXPECT_FALSE(relaunched.boolValue("analytics.hasOpenedApp"));
    // A flag never set reads as false, just like one stored as false.
    EXPECT_FALSE(relaunched.boolValue("never.set"));
}

// The flag must be on disk before anything else happens: a crash right after applying the
// open-at-login default must not apply it again on the next launch.
TEST_F(QSettingsUserDefaultsTest, AChangeIsOnDiskAtOnce) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QSettingsUserDefaults defaults(settings);

    defaults.setBoolValue(LoginItemController::kDidApplyDefaultKey, true);

    // The settings object is still alive and no event loop has run, so QSettings has not yet had
    // its usual occasions to write the file by itself.
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("didApplyOpenAtLoginDefault=true"));
}

}  // namespace
}  // namespace quorelle
