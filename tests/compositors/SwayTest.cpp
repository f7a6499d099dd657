/*
 * Runs against a headless sway and checks window tracking through its toplevel list, clipboard
 * keeping, the chosen session channels, keyboard layouts and launch tokens. The tracker test
 * starts two clients and switches between them, waiting for the log after each step. The clipboard
 * tests cover an owner that answers and, with TestClipboardOwner, one that never does. The channel
 * test sets the environment first, because the facts are read from it and from the display. main
 * picks sway for the whole program.
 */
#include <gmock/gmock.h>

#include <QElapsedTimer>

#include "CompositorTestSupport.h"
#include "DataControlPasteboard.h"
#include "ForeignToplevelTracker.h"
#include "SessionActionChannels.h"
#include "SessionChannels.h"
#include "SwayKeyboardLayouts.h"
#include "TestClipboardOwner.h"
#include "WaylandDisplay.h"
#include "XdgActivationTokens.h"
#include "quorelle/config/ActionKind.h"
#include "support/RecordingLogger.h"

namespace quorelle::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SwayTest = WaylandClientTest;

// foot is a Wayland client, xterm an X11 one through XWayland: sway lists both.
TEST_F(SwayTest, FollowsTheFrontApplicationAcrossWaylandAndX11WindowsAndActivatesThePrevious) {
    auto tracker = ForeignToplevelTracker::create(*display, lowerCaseClass);
    ASSERT_NE(tracker, nullptr);
    ActivationLog log;
    // Registered before any client starts, so that foot's first activation is in the log too.
    tracker->observeActivations(log.handler());

    compositor().startClient(QStringLiteral("foot"));
    // xterm may start only once foot is in front; otherwise the two windows could open in either
    // order and the final list would not be fixed.
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs("foot"); }));
    compositor().startClient(QStringLiteral("xterm"));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs("xterm"); }));
    EXPECT_EQ(tracker->frontmostApplicationIdentifier(), "xterm");
    // What the snippet's paste keys are chosen by.
    EXPECT_EQ(tracker->frontmostApplicationKind(), ApplicationKind::xtermStyleTerminal);

    // The compositor carries out the request on its own time, so the front application is read
    // only after the log shows the change.
    ASSERT_TRUE(tracker->activate("foot"));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs("foot"); }));
    EXPECT_EQ(tracker->frontmostApplicationIdentifier(), "foot");
    EXPECT_EQ(tracker->frontmostApplicationKind(), ApplicationKind::terminal);
    ASSERT_TRUE(tracker->activate("xterm"));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs("xterm"); }));

    EXPECT_THAT(log.activations, ElementsAre("foot", "xterm", "foot", "xterm"));
    const std::vector<RunningApplication> running = tracker->runningApplications();
    EXPECT_THAT(running, Contains(RunningApplication{"foot", true}));
    EXPECT_THAT(running, Contains(RunningApplication{"xterm", true}));
    EXPECT_FALSE(tracker->activate("not-running"));
}

TEST_F(SwayTest, KeepsAWaylandOwnersClipboardAndPutsItBack) {
    expectWaylandClipboardKeptAndPutBack(*display);
}

// Qt's own clipboard would wait 5 s for each format of such an owner, with the helper stopped.
TEST_F(SwayTest, AnOwnerThatNeverAnswersCostsTheTimeLimitAndIsLogged) {
    RecordingLogger logger;
    auto pasteboard = DataControlPasteboard::create(*display, logger);
    ASSERT_NE(pasteboard, nullptr);
    // Saved before the owner offers anything, since the wait below needs an older count to compare
    // with.
    const std::int64_t before = pasteboard->changeCount();
    TestClipboardOwner owner(compositor().socket().toStdString());
    ASSERT_TRUE(owner.offerWithoutAnswering({"text/plain", "image/png"}));
    // Without this wait items() could read the clipboard as it was before the offer, and an empty
    // result would prove nothing about an owner that hangs.
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return pasteboard->changeCount() > before; }));

    QElapsedTimer timer;
    timer.start();
    EXPECT_THAT(pasteboard->items(), IsEmpty());
    // Two types are offered and the limit is 250 ms, so even a full wait for each, 500 ms
    // together, stays well under this bound. The log must hold one line for the whole attempt, not
    // one for each type.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_THAT(logger.lines(),
                ElementsAre(LogLine{LogLevel::error, "Quorelle", "Clipboard",
                                    "The clipboard owner did not answer within 250 ms; the "
                                    "user's clipboard could not be kept"}));
}

TEST_F(SwayTest, SessionChannelsAreTheWlrootsOnesAndNameWhatSwayLacks) {
    // Set before readSessionFacts runs, so that the facts describe this test's sway and not the
    // desktop the tests were started from.
    qputenv("SWAYSOCK", compositor().swaySocket().toLocal8Bit());
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("XDG_CURRENT_DESKTOP", "sway");
    const SessionChannels channels = chooseSessionChannels(readSessionFacts(display.get()));

    EXPECT_EQ(channels.frontApplication, SessionChannels::FrontApplication::foreignToplevel);
    EXPECT_EQ(channels.clipboard, SessionChannels::Clipboard::dataControl);
    EXPECT_EQ(channels.layouts, SessionChannels::Layouts::sway);
    GnomeShellExtension noShell(QDBusConnection::sessionBus());
    SessionActionChannels missing(channels, noShell);
    // missingChannel gives a reason in words, or nullopt when nothing is missing. Checking both
    // outcomes catches an implementation that gives the same answer for every kind.
    EXPECT_EQ(missing.missingChannel(ActionKind::Case::showAppSwitcher),
              "sway has no application switcher on Alt+Tab");
    EXPECT_EQ(missing.missingChannel(ActionKind::Case::showSpotlightSearch),
              "sway has no search to open");
    EXPECT_EQ(missing.missingChannel(ActionKind::Case::switchApps), std::nullopt);
    EXPECT_EQ(missing.missingChannel(ActionKind::Case::textSnippet), std::nullopt);
}

// The headless session has no keyboard, so sway lists no layouts and the switch plays the
// alert sound; switching itself is tested against a scripted sway in the keyboard tests.
TEST_F(SwayTest, WithoutAKeyboardThereAreNoLayouts) {
    SwayKeyboardLayouts layouts(compositor().swaySocket().toStdString());

    // Having no layouts is a normal answer here: an empty list and no current source, rather than
    // an error.
    EXPECT_THAT(layouts.selectableSourceIdentifiers(), IsEmpty());
    EXPECT_EQ(layouts.currentSourceIdentifier(), std::nullopt);
}

TEST_F(SwayTest, LaunchedProgramsGetATokenWithoutASurface) {
    expectLaunchedProgramsGetAToken(*display);
}

}  // namespace
}  // namespace quorelle::test

int main(int argc, char** argv) {
    return quorelle::test::runCompositorTests(argc, argv,
                                              quorelle::test::HeadlessCompositor::Kind::sway);
}
