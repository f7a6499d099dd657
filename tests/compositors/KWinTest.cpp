/*
 * Runs against a headless KWin and checks what depends on it: a tracker that follows and activates
 * windows through a script, its refusal of reports from other senders, clipboard keeping, launch
 * tokens, and the channels chosen from the session's facts. Window changes arrive asynchronously,
 * so the tracker tests wait for one effect before they cause the next. The clipboard and token
 * checks are shared helpers that get this fixture's display. main picks the compositor kind for
 * the whole program.
 */
#include <gmock/gmock.h>

#include "CompositorTestSupport.h"
#include "DataControlPasteboard.h"
#include "KWinScriptTracker.h"
#include "SessionActionChannels.h"
#include "SessionChannels.h"
#include "WaylandDisplay.h"
#include "XdgActivationTokens.h"
#include "quorelle/screens/ActionKindTemplate.h"
#include "support/RecordingLogger.h"

namespace quorelle::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kFactory = "org.gtk.widgetfactory4";

using KWinTest = WaylandClientTest;

// gtk4-widget-factory is a Wayland client, xterm an X11 one through XWayland; the script sees
// both, by the names of Plasma 5 here. (KWin 5.27 headless never maps foot's window.)
TEST_F(KWinTest, ScriptFollowsTheFrontApplicationAcrossWaylandAndX11WindowsAndActivates) {
    auto tracker = KWinScriptTracker::load(compositor().sessionBus(), lowerCaseClass);
    ASSERT_NE(tracker, nullptr);
    // The script reports on its own time. Waiting for its first report before a client starts
    // keeps an early window change from slipping past the test.
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return tracker->hasReported(); }));
    ActivationLog log;
    tracker->observeActivations(log.handler());

    compositor().startClient(QStringLiteral("gtk4-widget-factory"));
    // Waiting here fixes the order: with both clients started at once, either window could come to
    // the front first and the list checked below would vary.
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs(kFactory); }));
    compositor().startClient(QStringLiteral("xterm"));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs("xterm"); }));
    EXPECT_EQ(tracker->frontmostApplicationIdentifier(), "xterm");

    ASSERT_TRUE(tracker->activate(kFactory));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs(kFactory); }));
    ASSERT_TRUE(tracker->activate("xterm"));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs("xterm"); }));

    // The exact list also shows that no activation was logged twice and that no other application
    // came in between.
    EXPECT_THAT(log.activations, ElementsAre(kFactory, "xterm", kFactory, "xterm"));
    const std::vector<RunningApplication> running = tracker->runningApplications();
    EXPECT_THAT(running, Contains(RunningApplication{kFactory, true}));
    EXPECT_THAT(running, Contains(RunningApplication{"xterm", true}));
    EXPECT_FALSE(tracker->activate("not-running"));
}

TEST_F(KWinTest, ReportsFromAnyoneButKWinAreRefused) {
    auto tracker = KWinScriptTracker::load(compositor().sessionBus(), lowerCaseClass);
    ASSERT_NE(tracker, nullptr);
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return tracker->hasReported(); }));
    const auto before = tracker->frontmostApplicationIdentifier();

    QDBusConnection intruder = compositor().sessionBus();
    // The path and interface come from the tracker's own constants, so the call is aimed at the
    // object that receives the reports.
    QDBusMessage forged = QDBusMessage::createMethodCall(
        compositor().sessionBus().baseService(), QLatin1String(KWinScriptTracker::kObjectPath),
        QLatin1String(KWinScriptTracker::kInterface), QStringLiteral("update"));
    // The second argument is a tab-separated record with an empty second field. The value saved
    // before the call shows afterwards whether any of it was taken in.
    forged.setArguments({QStringLiteral("forged"), QStringLiteral("forged\t\tevil\tevil\t1")});
    const QDBusMessage reply = intruder.call(forged, QDBus::BlockWithGui, 2000);

    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(tracker->frontmostApplicationIdentifier(), before);
}

TEST_F(KWinTest, KeepsAWaylandOwnersClipboardAndPutsItBack) {
    expectWaylandClipboardKeptAndPutBack(*display);
}

TEST_F(KWinTest, SessionChannelsAreKWinsAndLackNothing) {
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    // All three variables must be set before the facts are read. This address comes from the
    // environment that clients get, which names the compositor's own bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", compositor()
                                            .clientEnvironment()
                                            .value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"))
                                            .toLocal8Bit());
    SessionFacts facts = readSessionFacts(display.get());
    // The process's own session bus is the machine's; KWin runs on the private one.
    facts.kwinRuns = true;
    const SessionChannels channels = chooseSessionChannels(facts);

    EXPECT_EQ(channels.frontApplication, SessionChannels::FrontApplication::kwinScript);
    EXPECT_EQ(channels.clipboard, SessionChannels::Clipboard::dataControl);
    EXPECT_EQ(channels.search, SessionChannels::Search::application);
    GnomeShellExtension noShell(compositor().sessionBus());
    SessionActionChannels missing(channels, noShell);
    // Going through the whole template list means that a kind added there is checked here too.
    // nextInputSource is skipped, so the test says nothing about it.
    for (const ActionKindTemplate& kind : actionKindTemplates()) {
        if (kind.kind.kindCase() != ActionKind::Case::nextInputSource) {
            EXPECT_EQ(missing.missingChannel(kind.kind.kindCase()), std::nullopt) << kind.title();
        }
    }
}

TEST_F(KWinTest, LaunchedProgramsGetATokenWithoutASurface) {
    expectLaunchedProgramsGetAToken(*display);
}

}  // namespace
}  // namespace quorelle::test

int main(int argc, char** argv) {
    return quorelle::test::runCompositorTests(argc, argv,
                                              quorelle::test::HeadlessCompositor::Kind::kwin);
}
