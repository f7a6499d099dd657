/*
 * Tests opening applications and addresses through GioWorkspace with real launches of the
 * fixture's entries, while hand-written trackers and startup notifiers play the desktop. Opening
 * an application first asks the tracker to bring it forward; only when that is refused does the
 * notifier come in and the entry get launched. The launched program leaves a record of its
 * arguments and environment, which the test waits for and compares. A last test covers the
 * questions the workspace passes on to its tracker.
 */
#include <gmock/gmock.h>

#include <set>

#include "DesktopFixture.h"
#include "GioWorkspace.h"
#include "NoActiveApplicationTracker.h"
#include "support/RecordingLogger.h"

namespace quorelle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Knows windows of some applications and records what it was asked to bring forward.
class WindowsTracker : public NoActiveApplicationTracker {
  public:
    // Records the request before answering, so that refused ones are seen as well.
    bool activate(const std::string& identifier) override {
        activations.push_back(identifier);
        return withWindows.contains(identifier);
    }

    // Empty at first: until a test fills it, every request to bring an application forward is
    // refused and opening goes on to a launch.
    std::set<std::string> withWindows;
    std::vector<std::string> activations;
};

class RecordingStartupNotifier : public StartupNotifier {
  public:
    // The request is stored before it is counted, so the first identifier is "startup-1_TIME42".
    // The number lets a test tell which request an identifier belongs to.
    std::optional<std::string> beginStartup(const StartupRequest& request) override {
        requests.push_back(request);
        return "startup-" + std::to_string(requests.size()) + "_TIME42";
    }
    // Keeps the identifier, so that a test can match the failure to the startup that began it.
    void startupFailed(const std::string& identifier) override { failed.push_back(identifier); }

    std::vector<StartupRequest> requests;
    std::vector<std::string> failed;
};

class GioWorkspaceTest : public testing::Test {
  protected:
    // All tests share one folder of records. A record left by an earlier test under the same name,
    // such as "editor", would otherwise end the wait at once with old contents.
    void SetUp() override { test::clearLaunchRecords(); }

    // Takes any path below the fixture's root, so that tests can also name files that are no
    // desktop entries.
    static std::filesystem::path entry(const char* file) { return test::desktopFixture() / file; }

    WindowsTracker tracker;
    RecordingStartupNotifier startups;
    test::RecordingLogger logger;
    // Declared last because it is built from the three members above; they are constructed before
    // it and destroyed after it.
    GioWorkspace workspace{tracker, startups, logger};
};

TEST_F(GioWorkspaceTest, FindsTheMostImportantEntryOfAnIdentifier) {
    struct Case {
        const char* identifier;
        std::optional<std::string> location;
    };
    // An identifier is the entry's path below "applications", with dashes for folders and without
    // the suffix, which is why "editor.desktop" finds nothing.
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
        // Without a location the expected value stays empty, so the comparison asks for no result
        // and not for the fixture's root.
        if (testCase.location) {
            expected = test::desktopFixture() / *testCase.location;
        }
        EXPECT_EQ(workspace.applicationLocation(testCase.identifier), expected);
    }
}

TEST_F(GioWorkspaceTest, OpenApplicationLaunchesTheEntryWithoutFilesWhenNoWindowIsKnown) {
    EXPECT_TRUE(workspace.openApplication(entry("vendor/applications/editor.desktop")));

    const auto record = test::waitForLaunchRecord("editor");
    ASSERT_TRUE(record);
    // The argument comes from the entry's own command line; no file or address is added to it.
    EXPECT_THAT(record->arguments, ElementsAre("--new-window"));
    EXPECT_EQ(record->startupIdentifier, "") << "the entry takes no part in startup notification";
    EXPECT_THAT(startups.requests, IsEmpty());
    // The tracker was asked once and knew no window, which is what let the launch go ahead.
    EXPECT_THAT(tracker.activations, ElementsAre("editor"));
    // The record holds the launched program's own process identifier, so this waits for that very
    // process and fails if it remains as an unreaped child of the test.
    EXPECT_TRUE(test::endsWithoutZombie(record->processIdentifier));
}

TEST_F(GioWorkspaceTest, RunningApplicationIsBroughtForwardInsteadOfLaunchedAgain) {
    tracker.withWindows = {"org.example.Console", "tools-terminal"};

    EXPECT_TRUE(
        workspace.openApplication(entry("vendor/applications/org.example.Console.desktop")));
    // The tracker is asked by identifier, so the path has to be turned back into one:
    // tools/terminal.desktop becomes "tools-terminal".
    EXPECT_TRUE(workspace.openApplication(entry("system/applications/tools/terminal.desktop")));

    // The console announces every launch of its own; none began.
    EXPECT_THAT(startups.requests, IsEmpty());
    EXPECT_THAT(tracker.activations, ElementsAre("org.example.Console", "tools-terminal"));
}

TEST_F(GioWorkspaceTest, LaunchOfAnAnnouncingEntryHandsItsStartupIdentifierOver) {
    EXPECT_TRUE(
        workspace.openApplication(entry("vendor/applications/org.example.Console.desktop")));

    // Records go by the name the entry passes to the recording program, here "console", and not by
    // the entry's id.
    const auto record = test::waitForLaunchRecord("console");
    ASSERT_TRUE(record);
    // The identifier that the notifier returned for the first request must reach the program
    // through its environment.
    EXPECT_EQ(record->startupIdentifier, "startup-1_TIME42");
    ASSERT_THAT(startups.requests, SizeIs(1));
    EXPECT_EQ(startups.requests[0].name, "Console");
    EXPECT_EQ(startups.requests[0].binary, "record-arguments");
    EXPECT_EQ(startups.requests[0].desktopFile,
              entry("vendor/applications/org.example.Console.desktop").string());
    EXPECT_THAT(startups.failed, IsEmpty());
    EXPECT_TRUE(test::endsWithoutZombie(record->processIdentifier));
}

// The core only hands over locations it found, but a file can change in between, and a
// program can fail to start.
TEST_F(GioWorkspaceTest, ApplicationThatCannotBeStartedIsLoggedAndEndsItsStartup) {
    // A link entry, a missing file, a program that is no entry, and an entry whose program does
    // not start.
    for (const char* file :
         {"vendor/applications/manual.desktop", "vendor/applications/absent.desktop",
          "bin/record-arguments", "vendor/applications/org.example.Broken.desktop"}) {
        EXPECT_FALSE(workspace.openApplication(entry(file))) << file;
    }

    const auto messages = logger.messages();
    // One message for each refused file, in the order they were opened, so index 3 belongs to the
    // broken entry.
    ASSERT_THAT(messages, SizeIs(4));
    EXPECT_THAT(messages[0], HasSubstr("manual.desktop: no application entry is there"));
    EXPECT_THAT(messages[3], HasSubstr("Could not start"));
    EXPECT_THAT(messages[3], HasSubstr("org.example.Broken.desktop"));
    // Only the broken entry got as far as beginning a startup. It holds the first identifier
    // handed out, and that one must be ended.
    EXPECT_THAT(startups.failed, ElementsAre("startup-1_TIME42"));
}

TEST_F(GioWorkspaceTest, OpenURLHandsTheAddressUnchangedToTheDefaultHandler) {
    EXPECT_TRUE(workspace.openURL("https://example.test/a?b=c"));

    const auto record = test::waitForLaunchRecord("web");
    ASSERT_TRUE(record);
    // The query must arrive as it was given, as a single argument.
    EXPECT_THAT(record->arguments, ElementsAre("https://example.test/a?b=c"));
    EXPECT_TRUE(test::endsWithoutZombie(record->processIdentifier));
}

// A Wayland compositor's token, asked for before each launch.
class TokenStartupNotifier : public RecordingStartupNotifier {
  public:
    // Kept apart from the requests of beginStartup, so that a test can see which of the two ways a
    // launch took.
    std::optional<std::string> activationToken(const StartupRequest& request) override {
        tokenRequests.push_back(request);
        return "token-" + std::to_string(tokenRequests.size());
    }

    std::vector<StartupRequest> tokenRequests;
};

// Qt programs and foot read only XDG_ACTIVATION_TOKEN, which GLib before 2.76 does not set; a
// program that takes part in startup notification gets the same token as its startup
// identifier, which GTK reads.
TEST_F(GioWorkspaceTest, EveryLaunchHandsOverTheTokenAskedForBeforeIt) {
    TokenStartupNotifier tokens;
    // The fixture's own workspace uses a notifier that records no tokens, so this test needs a
    // second one.
    GioWorkspace withTokens(tracker, tokens, logger);

    EXPECT_TRUE(withTokens.openApplication(entry("vendor/applications/editor.desktop")));
    const auto editor = test::waitForLaunchRecord("editor");
    EXPECT_TRUE(
        withTokens.openApplication(entry("vendor/applications/org.example.Console.desktop")));
    const auto console = test::waitForLaunchRecord("console");
    EXPECT_TRUE(withTokens.openURL("https://example.test/"));
    const auto web = test::waitForLaunchRecord("web");

    // Checked once for all three launches, before any record is dereferenced.
    ASSERT_TRUE(editor && console && web);
    EXPECT_EQ(editor->activationToken, "token-1");
    EXPECT_EQ(editor->startupIdentifier, "") << "the entry takes no part in startup notification";
    EXPECT_EQ(console->activationToken, "token-2");
    EXPECT_EQ(console->startupIdentifier, "token-2");
    EXPECT_EQ(web->activationToken, "token-3");
    // The console's entry does announce its launches, yet with a token at hand beginStartup must
    // not be called for it.
    EXPECT_THAT(tokens.requests, IsEmpty()) << "no startup begun beside the token";
    ASSERT_THAT(tokens.tokenRequests, SizeIs(3));
    EXPECT_EQ(tokens.tokenRequests[0].desktopFile,
              entry("vendor/applications/editor.desktop").string());
    EXPECT_EQ(tokens.tokenRequests[0].windowClass, "Scribe");
    EXPECT_EQ(tokens.tokenRequests[1].name, "Console");
    EXPECT_EQ(tokens.tokenRequests[2].desktopFile, "") << "GIO picks the handler later";
    for (const auto& record : {editor, console, web}) {
        EXPECT_TRUE(test::endsWithoutZombie(record->processIdentifier));
    }
}

TEST_F(GioWorkspaceTest, OpenURLRefusesTextThatIsNoAbsoluteURL) {
    // Text without a scheme, a bare host, a path, nothing at all, and a URL whose IPv6 bracket is
    // never closed.
    for (const char* text : {"not a url", "example.com", "/a/path", "", "http://[::1"}) {
        EXPECT_FALSE(workspace.openURL(text)) << text;
    }
}

TEST_F(GioWorkspaceTest, CanOpenTheSchemesTheDesktopHasAHandlerFor) {
    EXPECT_TRUE(workspace.canOpenScheme("https"));
    EXPECT_FALSE(workspace.canOpenScheme("quorelle-test-no-such-scheme"));
}

// Gives fixed answers, so that a test can recognise them when they come back through the
// workspace.
class KnownApplicationsTracker : public ActiveApplicationTracker {
  public:
    std::optional<std::string> frontmostApplicationIdentifier() override { return "editor"; }
    ApplicationKind frontmostApplicationKind() override { return ApplicationKind::terminal; }
    bool activate(const std::string&) override { return false; }
    std::vector<RunningApplication> runningApplications() override {
        // The second application has no identifier and is not a regular one; it must be passed on
        // all the same.
        return {{"editor", true}, {std::nullopt, false}};
    }
    void observeActivations(Workspace::ActivationHandler observer) override {
        // Keeps the observer, so that the test can call it and play an activation itself.
        handler = std::move(observer);
    }

    Workspace::ActivationHandler handler;
};

TEST(GioWorkspace, LeavesWhatRunsAndWhatIsInFrontToTheTracker) {
    KnownApplicationsTracker tracker;
    NoStartupNotifier startups;
    test::RecordingLogger logger;
    GioWorkspace workspace(tracker, startups, logger);
    std::vector<std::optional<std::string>> activations;
    workspace.observeActivations([&activations](const std::optional<std::string>& identifier) {
        activations.push_back(identifier);
    });

    // Calling an empty std::function would throw, so the test ends here if the workspace passed no
    // observer on.
    ASSERT_TRUE(tracker.handler);
    // Differs from the frontmost "editor", so the value seen below can only have come through the
    // observer.
    tracker.handler("scribe");

    EXPECT_EQ(workspace.frontmostApplicationIdentifier(), "editor");
    EXPECT_EQ(workspace.frontmostApplicationKind(), ApplicationKind::terminal);
    const auto running = workspace.runningApplications();
    ASSERT_EQ(running.size(), 2U);
    EXPECT_EQ(running[0].bundleIdentifier, "editor");
    EXPECT_FALSE(running[1].isRegular);
    EXPECT_THAT(activations, ElementsAre("scribe"));
}

}  // namespace
}  // namespace quorelle
