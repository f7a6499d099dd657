/*
 * Runs against a headless weston, where most session channels do not exist, and checks that
 * actions fail with a clear reason instead of doing nothing. Channels chosen from the real display
 * are given to a dispatcher whose other ports are fakes, so sounds, keys and opened addresses can
 * be counted. A second test checks that no launch tokens are offered. The tests use no fixture, so
 * each one connects to the compositor itself.
 */
#include <gmock/gmock.h>

#include "CompositorTestSupport.h"
#include "SessionActionChannels.h"
#include "SessionChannels.h"
#include "WaylandDisplay.h"
#include "XdgActivationTokens.h"
#include "quorelle/actions/ActionDispatcher.h"
#include "support/FakeActionPorts.h"
#include "support/ManualClock.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// weston offers no program a way to learn the front application, switch layouts or set the
// clipboard without a window, has no search, and switches windows on Super+Tab.
TEST(WestonTest, ActionsWithoutAChannelSayWhyAndPlayTheAlertSound) {
    auto display = WaylandDisplay::connect(compositor().socket().toStdString());
    ASSERT_NE(display, nullptr);
    SessionFacts facts = readSessionFacts(display.get());
    // These two facts are overwritten because the environment of the machine running the tests
    // could say otherwise. With no desktop names given, the name weston has to come from the
    // remaining facts.
    facts.isWayland = true;
    facts.desktops = {};
    const SessionChannels channels = chooseSessionChannels(facts);
    EXPECT_EQ(channels.desktopName, "weston");
    GnomeShellExtension noShell(QDBusConnection::sessionBus());
    SessionActionChannels sessionChannels(channels, noShell);

    FakeActionPorts fakes;
    const ActionPorts ports{
        fakes.workspace, fakes.applicationSources, fakes.pasteboard, fakes.primarySelection,
        fakes.keys,      fakes.inputSources,       fakes.hotKeys,    fakes.trust,
        fakes.sound,     fakes.processes,          sessionChannels};
    ManualClock clock;
    ManualMainQueue queue(clock);
    RecordingLogger logger;
    ActionDispatcher dispatcher(ports, queue, logger, {std::nullopt, "", {}});
    // A front application and another running one give Switch Apps something to switch to, so its
    // failure comes from the missing channel and not from an empty list.
    fakes.workspace.frontmost = "org.example.Editor";
    fakes.workspace.running = {{"org.example.Notes", true}};
    const TrackpadGesture gesture{TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0};

    // Five of the six kinds need a channel that weston lacks. Opening an address needs none, so it
    // must succeed and add neither a sound nor a log line: six runs, five sounds, five messages in
    // the order of the runs.
    for (ActionKind kind : {ActionKind::switchApps(), ActionKind::nextInputSource(),
                            ActionKind::showSpotlightSearch(), ActionKind::showAppSwitcher(),
                            ActionKind::textSnippet("hello"), ActionKind::openURL("example.org")}) {
        dispatcher.run(AssignedAction::make(kind), gesture);
    }

    EXPECT_EQ(fakes.sound.plays, 5);
    std::vector<std::string> messages;
    for (const LogLine& line : logger.lines()) {
        messages.push_back(line.message);
    }
    EXPECT_THAT(messages,
                ElementsAre("Switch Apps cannot work on this desktop: weston tells no program "
                            "which application is in front",
                            "Change Language cannot work on this desktop: weston lets no program "
                            "switch the keyboard layout",
                            "Show Search cannot work on this desktop: weston has no search to open",
                            "Show App Switcher cannot work on this desktop: weston has no "
                            "application switcher on Alt+Tab",
                            "Text Snippet cannot work on this desktop: weston lets no program "
                            "without a window set the clipboard"));
    // A refused action must stop before it has any effect: no application is opened and no key is
    // sent.
    EXPECT_THAT(fakes.workspace.openedApplications, IsEmpty());
    EXPECT_THAT(fakes.keys.events, IsEmpty());
    EXPECT_THAT(fakes.workspace.openedURLs, ElementsAre("https://example.org"));
}

TEST(WestonTest, OffersNoLaunchTokens) {
    auto display = WaylandDisplay::connect(compositor().socket().toStdString());
    ASSERT_NE(display, nullptr);

    // A compositor without launch tokens gives a null pointer, which callers have to check for.
    EXPECT_EQ(XdgActivationTokens::create(*display), nullptr);
}

}  // namespace
}  // namespace quorelle::test

int main(int argc, char** argv) {
    return quorelle::test::runCompositorTests(argc, argv,
                                              quorelle::test::HeadlessCompositor::Kind::weston);
}
