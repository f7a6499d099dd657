#include <gmock/gmock.h>

#include "ApplicationWindows.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ApplicationWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        windows.put({"1", {"editor"}, true});
        windows.put({"2", {"editor"}, true});
        windows.put({"3", {"terminal", ApplicationKind::terminal}, true});
        windows.put({"4", {}, true});
        windows.put({"5", {"terminal"}, false});
        windows.observeActivations([this](const std::optional<std::string>& application) {
            reported.push_back(application.value_or("<none>"));
        });
    }

    ApplicationWindows windows;
    std::vector<std::string> reported;
};

TEST_F(ApplicationWindowsTest, ReportsChangesOfTheApplicationInFrontOnly) {
    windows.noteActive("1");
    windows.noteActive("2");  // the same application
    windows.noteInactive("2");
    windows.noteActive("2");  // after a moment without an active window
    windows.noteActive("3");
    windows.noteActive("4");  // no known application: ends the terminal's turn
    windows.noteActive("5");
    windows.noteActive("unknown-id");

    EXPECT_THAT(reported, ElementsAre("editor", "terminal", "terminal"));
    EXPECT_EQ(windows.frontmostApplication(), "terminal");
}

TEST_F(ApplicationWindowsTest, FrontmostFollowsTheActiveWindowUntilItGoes) {
    EXPECT_EQ(windows.frontmostApplication(), std::nullopt);
    windows.noteActive("3");
    EXPECT_EQ(windows.frontmostApplication(), "terminal");
    EXPECT_EQ(windows.frontmostApplicationKind(), ApplicationKind::terminal);
    windows.remove("3");
    EXPECT_EQ(windows.frontmostApplication(), std::nullopt);
    EXPECT_EQ(windows.frontmostApplicationKind(), ApplicationKind::ordinary);
}

TEST_F(ApplicationWindowsTest, RunningApplicationsAreListedOnceAtTheirFirstWindow) {
    windows.put({"6", {"viewer"}, false});

    EXPECT_THAT(windows.runningApplications(), ElementsAre(RunningApplication{"editor", true},
                                                           RunningApplication{"terminal", true},
                                                           RunningApplication{"viewer", false}));
}

TEST_F(ApplicationWindowsTest, BringsAnApplicationBackWithItsMostRecentlyActiveWindow) {
    EXPECT_EQ(windows.windowToActivate("editor"), "2");  // none active yet: the newest
    windows.noteActive("1");
    windows.noteActive("3");
    EXPECT_EQ(windows.windowToActivate("editor"), "1");
    // A new list keeps what is known of the windows that stay.
    windows.replaceAll({{"2", {"editor"}, true}, {"1", {"editor"}, true}});
    EXPECT_EQ(windows.windowToActivate("editor"), "1");
    EXPECT_EQ(windows.frontmostApplication(), std::nullopt);
    EXPECT_EQ(windows.windowToActivate("terminal"), std::nullopt);
}

TEST_F(ApplicationWindowsTest, EveryHandlerHearsOfEachActivationInTheOrderOfRegistration) {
    windows.observeActivations([this](const std::optional<std::string>& application) {
        reported.push_back("second " + *application);
    });

    windows.noteActive("1");

    EXPECT_THAT(reported, ElementsAre("editor", "second editor"));
}

TEST(ApplicationWindows, StartsReportingFromTheApplicationInFrontThen) {
    ApplicationWindows windows;
    windows.put({"1", {"editor"}, true});
    windows.noteActive("1");
    std::vector<std::string> reported;
    windows.observeActivations([&reported](const std::optional<std::string>& application) {
        reported.push_back(*application);
    });

    windows.noteInactive("1");
    windows.noteActive("1");

    EXPECT_THAT(reported, IsEmpty());
}

}  // namespace
}  // namespace quorelle
