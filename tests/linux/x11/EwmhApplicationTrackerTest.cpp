/*
 * Runs the tracker against a real X server and window manager, started afresh for each fixture
 * test. Windows are created and activated over the connection of windows_, while the tracker
 * listens on its own, so a test that expects reports has to let the Qt event loop run before it
 * reads them. A resolver based on the window class stands between windows and applications, and
 * the fixture records what was resolved and what was reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EwmhApplicationTracker.h"
#include "TestWindows.h"
#include "XvfbServer.h"

namespace quorelle {
namespace {

using test::WindowDescription;
using test::WindowKind;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// An upper bound only: qWaitFor returns as soon as its condition holds, so a passing test rarely
// waits long.
constexpr int kWaitMilliseconds = 5000;

// The installed applications of these tests, by window class; the class "Stranger" belongs
// to none of them. Beta is a terminal.
WindowApplication resolveByClass(const WindowIdentity& identity) {
    static const std::map<std::string, std::string> installed = {
        {"Alpha", "org.example.Alpha"}, {"Beta", "org.example.Beta"},
        {"Gamma", "org.example.Gamma"}, {"Panel", "org.example.Panel"},
        {"Tool", "org.example.Tool"},   {"Delta", "org.example.Delta"}};
    const auto found = installed.find(identity.className);
    if (found == installed.end()) {
        // No identifier at all, which the queries have to pass on as nullopt.
        return {};
    }
    return {found->second,
            identity.className == "Beta" ? ApplicationKind::terminal : ApplicationKind::ordinary};
}

// The same three values must come back in the WindowIdentity given to the resolver, for instance
// "alpha", "Alpha", 1001.
const WindowDescription kAlpha{"alpha", "Alpha", 1001};
const WindowDescription kBeta{"beta", "Beta", 1002};
const WindowDescription kGamma{"gamma", "Gamma", 1003};
const WindowDescription kStranger{"stranger", "Stranger", 1004};

class EwmhApplicationTrackerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The order matters: the display is known once the server has started, and the tracker's
        // connect() returns null unless a window manager is already running. A failed assertion
        // here keeps the test body from running.
        ASSERT_EQ(server_->start(), QString());
        ASSERT_EQ(server_->startWindowManager(), QString());
        ASSERT_EQ(windows_.connect(server_->display()), QString());
        tracker_ = EwmhApplicationTracker::connect(
            [this](const WindowIdentity& identity) {
                // Recorded before it is resolved, so that a test can check which window was asked
                // about, also when it belongs to no application.
                resolved_.push_back(identity);
                return resolveByClass(identity);
            },
            server_->display().toStdString());
        ASSERT_NE(tracker_, nullptr);
    }

    xcb_window_t create(const WindowDescription& description) {
        const xcb_window_t window = windows_.create(description);
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // here and the test goes on with 0.
        EXPECT_NE(window, 0u) << "the window manager did not take " << description.className;
        return window;
    }

    // The server sends the change of the active window to every client that listens before it
    // answers the read by which activate() sees the change, so one pass of the event loop
    // hands it to the tracker.
    void activateAndDeliver(xcb_window_t window) {
        // On failure this leaves only the helper; the calling test carries on, already marked as
        // failed.
        ASSERT_TRUE(windows_.activate(window));
        QCoreApplication::processEvents();
    }

    void observe() {
        tracker_->observeActivations([this](const std::optional<std::string>& identifier) {
            reports_.push_back(identifier);
        });
    }

    // Asks the tracker to bring the application forward and returns the window the window
    // manager made active for it; 0 when it was not asked or made none active. On the way the
    // window manager may say for a moment that no window is active.
    xcb_window_t activated(const std::string& identifier) {
        // Success is seen as a difference from this window, so it is read before the request.
        // Asking for an application whose window is already in front would wait out the limit and
        // return 0.
        const xcb_window_t before = windows_.activeWindow();
        if (!tracker_->activate(identifier)) {
            return 0;
        }
        xcb_window_t active = before;
        const bool changed = QTest::qWaitFor(
            [&] {
                active = windows_.activeWindow();
                return active != before && active != XCB_WINDOW_NONE;
            },
            kWaitMilliseconds);
        return changed ? active : 0;
    }

    // Declared first so that it is destroyed last, after both of its clients. It is held by
    // pointer so that a test can end the server early with reset().
    std::unique_ptr<test::XvfbServer> server_ = std::make_unique<test::XvfbServer>();
    test::TestWindows windows_;
    std::unique_ptr<EwmhApplicationTracker> tracker_;
    std::vector<WindowIdentity> resolved_;
    std::vector<std::optional<std::string>> reports_;
};

TEST_F(EwmhApplicationTrackerTest, FrontmostIsTheApplicationOfTheActiveWindow) {
    EXPECT_EQ(tracker_->frontmostApplicationIdentifier(), std::nullopt) << "no window yet";
    const xcb_window_t alpha = create(kAlpha);
    const xcb_window_t beta = create(kBeta);
    const xcb_window_t stranger = create(kStranger);

    ASSERT_TRUE(windows_.activate(alpha));
    // Drops what was resolved while the windows were created and activated, so that the list
    // afterwards holds just this query's lookup: one, for the active window.
    resolved_.clear();
    EXPECT_EQ(tracker_->frontmostApplicationIdentifier(), "org.example.Alpha");
    EXPECT_THAT(resolved_, ElementsAre(WindowIdentity{"alpha", "Alpha", 1001}));

    ASSERT_TRUE(windows_.activate(beta));
    EXPECT_EQ(tracker_->frontmostApplicationIdentifier(), "org.example.Beta");

    // A window is active here, unlike at the start of the test, yet the answer is the same nullopt
    // because the resolver does not know its class.
    ASSERT_TRUE(windows_.activate(stranger));
    EXPECT_EQ(tracker_->frontmostApplicationIdentifier(), std::nullopt);
}

TEST_F(EwmhApplicationTrackerTest, KindIsWhatTheResolverSaysOfTheActiveWindow) {
    // With no active window there is nothing to resolve, and the kind falls back to ordinary
    // instead of being empty.
    EXPECT_EQ(tracker_->frontmostApplicationKind(), ApplicationKind::ordinary) << "no window yet";
    const xcb_window_t alpha = create(kAlpha);
    const xcb_window_t beta = create(kBeta);

    ASSERT_TRUE(windows_.activate(beta));
    EXPECT_EQ(tracker_->frontmostApplicationKind(), ApplicationKind::terminal);
    ASSERT_TRUE(windows_.activate(alpha));
    EXPECT_EQ(tracker_->frontmostApplicationKind(), ApplicationKind::ordinary);
}

// As a taskbar would: the window manager is asked, and raises the window it activates.
TEST_F(EwmhApplicationTrackerTest, ActivateBringsTheApplicationsLastUsedWindowForward) {
    const xcb_window_t firstAlpha = create(kAlpha);
    const xcb_window_t secondAlpha = create(kAlpha);
    const xcb_window_t beta = create(kBeta);
    const xcb_window_t delta = create({"delta", "Delta", 1007, WindowKind::application});
    // Made after the application window and with the same identity, so a tracker that simply took
    // Delta's newest window would pick this one.
    create({"delta", "Delta", 1007, WindowKind::offTaskbar});
    // The second Alpha window is newer but the first was used later, so creation order and order
    // of use disagree. Beta goes last to leave Alpha in the background, where bringing it forward
    // is a visible change.
    ASSERT_TRUE(windows_.activate(secondAlpha));
    ASSERT_TRUE(windows_.activate(firstAlpha));
    ASSERT_TRUE(windows_.activate(beta));

    EXPECT_EQ(activated("org.example.Alpha"), firstAlpha);
    // Beta was in front until Alpha was brought forward just above, so this is again a real change
    // that activated() can see.
    EXPECT_EQ(activated("org.example.Beta"), beta);
    EXPECT_EQ(activated("org.example.Delta"), delta) << "its application window, not the tool";
    EXPECT_FALSE(tracker_->activate("org.example.Gamma")) << "no window of it: launch it";
}

TEST_F(EwmhApplicationTrackerTest, EveryObserverHearsEachActivation) {
    const xcb_window_t alpha = create(kAlpha);
    const xcb_window_t beta = create(kBeta);
    // Alpha is in front before either observer is added, and neither hears of it: observing
    // reports later changes, not the present state.
    ASSERT_TRUE(windows_.activate(alpha));
    observe();
    std::vector<std::optional<std::string>> secondObserver;
    tracker_->observeActivations([&](const std::optional<std::string>& identifier) {
        secondObserver.push_back(identifier);
    });

    activateAndDeliver(beta);

    EXPECT_THAT(reports_, ElementsAre("org.example.Beta"));
    EXPECT_THAT(secondObserver, ElementsAre("org.example.Beta"));
}

TEST_F(EwmhApplicationTrackerTest, RunningApplicationsFollowTheClientListOncePerApplication) {
    // Eight windows make five entries, in the order in which each application first appears. The
    // second Alpha window joins the first, the two Delta windows become one entry, and the
    // stranger, having no identifier, is left out.
    create(kAlpha);
    create(kBeta);
    create(kStranger);
    create(kAlpha);
    create({"panel", "Panel", 1005, WindowKind::dock});
    create({"tool", "Tool", 1006, WindowKind::offTaskbar});
    // One window off the taskbar does not make an application irregular when another is on it.
    create({"delta", "Delta", 1007, WindowKind::offTaskbar});
    // Created after the window off the taskbar, so the entry for Delta has to turn regular when a
    // later window is found.
    create({"delta", "Delta", 1007, WindowKind::application});

    // Matches only these two fields, so whatever else RunningApplication holds does not affect the
    // comparison.
    const auto application = [](const char* identifier, bool isRegular) {
        return testing::AllOf(
            Field(&RunningApplication::bundleIdentifier, std::optional<std::string>(identifier)),
            Field(&RunningApplication::isRegular, isRegular));
    };
    EXPECT_THAT(
        tracker_->runningApplications(),
        ElementsAre(application("org.example.Alpha", true), application("org.example.Beta", true),
                    application("org.example.Panel", false), application("org.example.Tool", false),
                    application("org.example.Delta", true)));
}

// One sequence of activations and the reports it must cause; steps that cause none simply have no
// counterpart in the second list.
struct ActivationCase {
    const char* name;
    // Windows by index into the fixture's windows: 0 and 1 are Alpha's, 2 Beta's, 3 a
    // stranger's, 4 Gamma's (which is in front when observing starts).
    std::vector<int> activated;
    std::vector<std::string> reported;
};

class ActivationTest : public EwmhApplicationTrackerTest,
                       public testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, ReportsEachChangeOfTheFrontApplication) {
    const std::vector<xcb_window_t> windows = {create(kAlpha), create(kAlpha), create(kBeta),
                                               create(kStranger), create(kGamma)};
    // Gamma becomes the application in front before observing starts, which is why a first step to
    // window 4 is not a change.
    ASSERT_TRUE(windows_.activate(windows[4]));
    observe();

    for (const int window : GetParam().activated) {
        // Events are delivered after every step; without that, several activations could be
        // handled together and the steps in between would go unseen.
        activateAndDeliver(windows[window]);
    }

    // Wrapped in optionals to compare with the reports. As every expected entry has a value, a
    // nullopt reported for the stranger's window would fail the test.
    std::vector<std::optional<std::string>> expected(GetParam().reported.begin(),
                                                     GetParam().reported.end());
    EXPECT_EQ(reports_, expected);
}

// In the first sequence, 0 reports Alpha, 1 is silent as the same application, 2 reports Beta, 1
// reports Alpha and 0 is silent. In the last, 0 reports Alpha, 3 reports nothing, and 1 reports
// Alpha again although Alpha was also the last one reported: a stranger in front still ends the
// previous application's turn.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ActivationTest,
    testing::Values(ActivationCase{"WindowsOfOneApplication",
                                   {0, 1, 2, 1, 0},
                                   {"org.example.Alpha", "org.example.Beta", "org.example.Alpha"}},
                    ActivationCase{"TheApplicationInFrontWhenObservingStarts",
                                   {4, 0, 4},
                                   {"org.example.Alpha", "org.example.Gamma"}},
                    ActivationCase{
                        "WindowOfNoKnownApplicationInBetween",
                        {0, 3, 1, 3, 3, 4},
                        {"org.example.Alpha", "org.example.Alpha", "org.example.Gamma"}}),
    [](const testing::TestParamInfo<ActivationCase>& testCase) { return testCase.param.name; });

TEST_F(EwmhApplicationTrackerTest, ActivationTakenOffTheSocketByAQueryIsStillReported) {
    const xcb_window_t alpha = create(kAlpha);
    const xcb_window_t beta = create(kBeta);
    ASSERT_TRUE(windows_.activate(alpha));
    observe();

    // Activates without running the event loop, unlike activateAndDeliver(), so the change is
    // still waiting on the tracker's socket when the query below reads from it.
    ASSERT_TRUE(windows_.activate(beta));
    // The reply comes after the change on the socket, so xcb reads both before the main loop
    // looks at the socket again.
    EXPECT_EQ(tracker_->frontmostApplicationIdentifier(), "org.example.Beta");

    // The socket may have nothing left to signal by now, so the report has to come from the events
    // that xcb already holds in its queue.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports_.empty(); }, kWaitMilliseconds));
    EXPECT_THAT(reports_, ElementsAre("org.example.Beta"));
}

TEST_F(EwmhApplicationTrackerTest, AnswersNothingOnceTheServerHasGone) {
    const xcb_window_t alpha = create(kAlpha);
    ASSERT_TRUE(windows_.activate(alpha));
    observe();

    // Ends the server while the tracker still holds its connection. Queries must then come back
    // empty instead of blocking or failing, and the loss itself must not be reported as an
    // activation.
    server_.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(tracker_->frontmostApplicationIdentifier(), std::nullopt);
    EXPECT_THAT(tracker_->runningApplications(), IsEmpty());
    EXPECT_THAT(reports_, IsEmpty());
}

// Stands outside the fixture, whose SetUp would start a window manager. The first call finds no
// server at display :65000; the second reaches a running server with no window manager on it. Both
// must give null, not a tracker that never reports.
TEST(EwmhApplicationTrackerConnectTest, IsNullWithoutAnXServerOrAWindowManager) {
    EXPECT_EQ(EwmhApplicationTracker::connect(resolveByClass, std::string(":65000")), nullptr);

    test::XvfbServer withoutWindowManager;
    ASSERT_EQ(withoutWindowManager.start(), QString());
    EXPECT_EQ(EwmhApplicationTracker::connect(resolveByClass,
                                              withoutWindowManager.display().toStdString()),
              nullptr);
}

}  // namespace
}  // namespace quorelle
