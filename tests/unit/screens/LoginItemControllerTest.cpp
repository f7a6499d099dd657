#include <gtest/gtest.h>

#include <fstream>

#include "XdgAutostartLoginItems.h"
#include "quorelle/screens/LoginItemController.h"
#include "support/FakeUserDefaults.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

class LoginItemControllerTest : public testing::Test {
  protected:
    // A new controller, as each launch of the application makes one.
    LoginItemController launch() { return LoginItemController(loginItems, userDefaults); }

    // Comes first because entry and loginItems are initialized from its path, in declaration
    // order.
    test::TemporaryDirectory home;
    fs::path entry = home.path() / "config" / "autostart" / "quorelle.desktop";
    XdgAutostartLoginItems loginItems{entry, "/usr/bin/quorelle"};
    test::FakeUserDefaults userDefaults;
};

TEST_F(LoginItemControllerTest, OpenAtLoginIsSwitchedOnOnceAndStaysOffWhenTheUserSaysSo) {
    LoginItemController first = launch();
    EXPECT_EQ(first.state().status, LoginItemStatus::notRegistered);

    first.enableByDefaultIfNeeded();
    EXPECT_EQ(first.state().status, LoginItemStatus::enabled);
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(userDefaults.boolValue("didApplyOpenAtLoginDefault"));

    first.setEnabled(false);
    EXPECT_EQ(first.state().status, LoginItemStatus::notRegistered);

    // The default was already applied in the first launch, so the second one must respect the
    // user's choice and not bring the entry back.
    LoginItemController second = launch();
    second.enableByDefaultIfNeeded();
    EXPECT_EQ(second.state().status, LoginItemStatus::notRegistered);
    EXPECT_FALSE(fs::exists(entry));
}

TEST_F(LoginItemControllerTest, AlreadyEnabledIsLeftAsItIsButTheFlagIsSet) {
    ASSERT_EQ(loginItems.registerApplication(), std::nullopt);
    // An unchanged write time shows that the entry was not written again, which the enabled status
    // alone could not tell.
    const auto written = fs::last_write_time(entry);
    LoginItemController controller = launch();
    int announcements = 0;
    auto subscription = controller.observe([&](const LoginItemState&) { ++announcements; });

    controller.enableByDefaultIfNeeded();

    EXPECT_EQ(controller.state().status, LoginItemStatus::enabled);
    EXPECT_EQ(fs::last_write_time(entry), written);
    EXPECT_TRUE(userDefaults.boolValue("didApplyOpenAtLoginDefault"));
    EXPECT_EQ(announcements, 1);
}

TEST_F(LoginItemControllerTest, FailedChangeKeepsItsMessageUntilAChangeSucceeds) {
    fs::create_directories(home.path() / "config");
    // A plain file where the autostart folder belongs makes registration fail with the system's
    // own error text.
    std::ofstream(home.path() / "config" / "autostart") << "not a folder";
    LoginItemController controller = launch();

    controller.setEnabled(true);
    EXPECT_EQ(controller.state(),
              (LoginItemState{LoginItemStatus::notRegistered, std::string("Not a directory")}));
    controller.refreshStatus();
    EXPECT_EQ(controller.state().errorMessage, "Not a directory");

    fs::remove(home.path() / "config" / "autostart");
    controller.setEnabled(true);
    EXPECT_EQ(controller.state(), (LoginItemState{LoginItemStatus::enabled, std::nullopt}));
}

}  // namespace
}  // namespace quorelle
