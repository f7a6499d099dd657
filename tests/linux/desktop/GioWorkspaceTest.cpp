#include <gmock/gmock.h>

#include "DesktopFixture.h"
#include "GioWorkspace.h"
#include "NoActiveApplicationTracker.h"

namespace quorelle {
namespace {

using testing::ElementsAre;

class GioWorkspaceTest : public testing::Test {
  protected:
    void SetUp() override { test::clearLaunchRecords(); }

    NoActiveApplicationTracker tracker;
    NoLaunchTokens tokens;
    GioWorkspace workspace{tracker, tokens};
};

TEST_F(GioWorkspaceTest, FindsTheMostImportantEntryOfAnIdentifier) {
    struct Case {
        const char* identifier;
        std::optional<std::string> location;
    };
    const Case cases[] = {
        {"editor", "vendor/applications/editor.desktop"},
        {"tools-terminal", "system/applications/tools/terminal.desktop"},
        // Left out of the menus, but still an application that can be opened.
        {"settings-daemon", "vendor/applications/settings-daemon.desktop"},
        {"removed", std::nullopt},
        {"editor.desktop", std::nullopt},
        {"calculator", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.identifier);
        std::optional<std::filesystem::path> expected;
        if (testCase.location) {
            expected = test::desktopFixture() / *testCase.location;
        }
        EXPECT_EQ(workspace.applicationLocation(testCase.identifier), expected);
    }
}

TEST_F(GioWorkspaceTest, OpenApplicationLaunchesTheEntryWithoutFiles) {
    workspace.openApplication(test::desktopFixture() / "vendor/applications/editor.desktop");

    const auto record = test::waitForLaunchRecord("editor");
    ASSERT_TRUE(record);
    EXPECT_THAT(record->arguments, ElementsAre("--new-window"));
    EXPECT_TRUE(test::endsWithoutZombie(record->processIdentifier));
}

// The core only hands over locations it found, but a file can change in between.
TEST_F(GioWorkspaceTest, OpenApplicationIgnoresWhatIsNoApplicationEntry) {
    workspace.openApplication(test::desktopFixture() / "vendor/applications/manual.desktop");
    workspace.openApplication(test::desktopFixture() / "vendor/applications/absent.desktop");
    workspace.openApplication(test::desktopFixture() / "bin/record-arguments");
}

TEST_F(GioWorkspaceTest, OpenURLHandsTheAddressUnchangedToTheDefaultHandler) {
    EXPECT_TRUE(workspace.openURL("https://example.test/a?b=c"));

    const auto record = test::waitForLaunchRecord("web");
    ASSERT_TRUE(record);
    EXPECT_THAT(record->arguments, ElementsAre("https://example.test/a?b=c"));
    EXPECT_TRUE(test::endsWithoutZombie(record->processIdentifier));
}

TEST_F(GioWorkspaceTest, OpenURLRefusesTextThatIsNoAbsoluteURL) {
    for (const char* text : {"not a url", "example.com", "/a/path", "", "http://[::1"}) {
        EXPECT_FALSE(workspace.openURL(text)) << text;
    }
}

TEST_F(GioWorkspaceTest, CanOpenTheSchemesTheDesktopHasAHandlerFor) {
    EXPECT_TRUE(workspace.canOpenScheme("https"));
    EXPECT_FALSE(workspace.canOpenScheme("quorelle-test-no-such-scheme"));
}

class KnownApplicationsTracker : public ActiveApplicationTracker {
  public:
    std::optional<std::string> frontmostApplicationIdentifier() override { return "editor"; }
    std::vector<RunningApplication> runningApplications() override {
        return {{"editor", true}, {std::nullopt, false}};
    }
    void observeActivations(Workspace::ActivationHandler observer) override {
        handler = std::move(observer);
    }
    bool activate(const std::string&) override { return false; }

    Workspace::ActivationHandler handler;
};

TEST(GioWorkspace, LeavesWhatRunsAndWhatIsInFrontToTheTracker) {
    KnownApplicationsTracker tracker;
    NoLaunchTokens tokens;
    GioWorkspace workspace(tracker, tokens);
    std::vector<std::optional<std::string>> activations;
    workspace.observeActivations([&activations](const std::optional<std::string>& identifier) {
        activations.push_back(identifier);
    });

    ASSERT_TRUE(tracker.handler);
    tracker.handler("scribe");

    EXPECT_EQ(workspace.frontmostApplicationIdentifier(), "editor");
    const auto running = workspace.runningApplications();
    ASSERT_EQ(running.size(), 2U);
    EXPECT_EQ(running[0].bundleIdentifier, "editor");
    EXPECT_FALSE(running[1].isRegular);
    EXPECT_THAT(activations, ElementsAre("scribe"));
}

}  // namespace
}  // namespace quorelle
