/*
 * Drives a real headless GNOME Shell over its session bus and checks that the extension, and the
 * tracker, input sources and action channels built on it, do in the Shell what they report. main
 * hands the Shell's kind and the extensions folder to the shared runner, and each test reaches the
 * running Shell through compositor(). The Shell's state carries over between tests, so the later
 * ones need the extension the first one enables. Effects arrive asynchronously, so most checks
 * poll with HeadlessCompositor::waitFor instead of reading a value once.
 */
#include <gmock/gmock.h>

#include <QDBusMessage>
#include <QDBusVariant>

#include "CompositorTestSupport.h"
#include "GnomeShellApplicationTracker.h"
#include "GnomeShellExtension.h"
#include "GnomeShellInputSources.h"
#include "SessionActionChannels.h"
#include "SessionChannels.h"
#include "WaylandDisplay.h"
#include "XdgActivationTokens.h"
#include "quorelle/actions/KeyboardActions.h"
#include "quorelle/config/ActionKind.h"
#include "support/CountingAlertSound.h"
#include "support/FakeAccessibilityTrust.h"
#include "support/FakeSymbolicHotKeys.h"
#include "support/FakeWorkspace.h"
#include "support/ManualClock.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingKeyEventPoster.h"

namespace quorelle::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// These are the identifiers the tracker is expected to report, so they have to match its spelling
// exactly. The program started for the first one is named gtk4-widget-factory, not as here.
constexpr const char* kFactory = "org.gtk.WidgetFactory4";
constexpr const char* kFoot = "foot";

// The tests run in order against one Shell: the first enables the extension as the
// application does, the others use it.
class GnomeShellTest : public ::testing::Test {
  protected:
    GnomeShellExtension extension{compositor().sessionBus()};
};

TEST_F(GnomeShellTest, TheInstalledExtensionIsEnabledOnRequest) {
    // A Shell that already has the extension enabled cannot show the change from disabled, so the
    // test skips itself instead of failing.
    if (extension.state() == GnomeShellExtension::State::enabled) {
        GTEST_SKIP() << "enabled by an earlier run of this test";
    }
    EXPECT_EQ(extension.state(), GnomeShellExtension::State::disabled);
    // This asks over the process's default session bus, not the compositor's private one. The
    // state is read before enable() and compared at the end.
    GnomeShellExtension::State stateWithoutShell =
        GnomeShellExtension(QDBusConnection::sessionBus()).state();

    ASSERT_TRUE(extension.enable());

    // The state changes some time after enable() returns, so it is polled. Only then is FocusedApp
    // called, which the extension has to answer.
    EXPECT_TRUE(HeadlessCompositor::waitFor(
        [&] { return extension.state() == GnomeShellExtension::State::enabled; }));
    EXPECT_EQ(extension.call(QStringLiteral("FocusedApp")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(stateWithoutShell, GnomeShellExtension::State::notInstalled);
}

TEST_F(GnomeShellTest, FollowsTheFocusedApplicationAndActivatesThePrevious) {
    GnomeShellApplicationTracker tracker(extension, lowerCaseClass);
    ActivationLog log;
    tracker.observeActivations(log.handler());

    compositor().startClient(QStringLiteral("gtk4-widget-factory"));
    compositor().startClient(QStringLiteral("foot"));
    // Both applications must be listed before the first activation, because activate() returns
    // false for one that is not running, as the last line of this test checks.
    ASSERT_TRUE(
        HeadlessCompositor::waitFor([&] { return tracker.runningApplications().size() == 2; }));

    // Each activation is waited for in the log before the next is asked for. Without that, two
    // quick requests could be logged out of order or as one.
    ASSERT_TRUE(tracker.activate(kFactory));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs(kFactory); }));
    EXPECT_EQ(tracker.frontmostApplicationIdentifier(), kFactory);
    ASSERT_TRUE(tracker.activate(kFoot));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs(kFoot); }));
    ASSERT_TRUE(tracker.activate(kFactory));
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return log.lastIs(kFactory); }));

    // Before them, the new windows took the focus as they opened.
    ASSERT_GE(log.activations.size(), 3u);
    // The log may begin with entries from the windows opening, so just the last three count. The
    // size check above keeps end() - 3 from reaching before the first entry.
    EXPECT_THAT(std::vector(log.activations.end() - 3, log.activations.end()),
                ElementsAre(kFactory, kFoot, kFactory));
    EXPECT_THAT(tracker.runningApplications(), Contains(RunningApplication{kFoot, true}));
    EXPECT_FALSE(tracker.activate("org.example.NotRunning"));
}

TEST_F(GnomeShellTest, NextInputSourceGoesThroughTheShellsInputSourceManager) {
    GnomeShellInputSources sources(extension);
    // These are the two layouts HeadlessCompositor writes into the Shell's settings, ('xkb', 'us')
    // and ('xkb', 'de'), in the same order.
    ASSERT_THAT(sources.selectableSourceIdentifiers(), ElementsAre("xkb:us", "xkb:de"));
    RecordingKeyEventPoster keys;
    FakeSymbolicHotKeys hotKeys;
    FakeWorkspace workspace;
    FakeAccessibilityTrust trust;
    CountingAlertSound sound;
    KeyboardActions keyboard({keys, sources, hotKeys, workspace, trust, sound}, {});
    const std::optional<std::string> first = sources.currentSourceIdentifier();

    keyboard.changeKeyboardLanguage();
    const std::optional<std::string> second = sources.currentSourceIdentifier();
    keyboard.changeKeyboardLanguage();

    // With two sources, one step must leave the first and a second step must come back to it: from
    // xkb:us to xkb:de to xkb:us, or the reverse. Starting from either is fine, so no source is
    // named here.
    EXPECT_NE(second, first);
    EXPECT_EQ(sources.currentSourceIdentifier(), first);
    EXPECT_EQ(sound.plays, 0);
}

TEST_F(GnomeShellTest, ShowSearchOpensTheOverview) {
    const QDBusMessage reply = extension.call(QStringLiteral("ShowSearch"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);

    EXPECT_TRUE(HeadlessCompositor::waitFor([&] {
        // OverviewActive is a property of the Shell itself, so this check does not rely on the
        // extension's own word. Get answers with a variant, hence the QDBusVariant to unwrap. The
        // reply type is tested first, since an error reply need not hold the value that
        // constFirst() expects.
        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get.setArguments({QStringLiteral("org.gnome.Shell"), QStringLiteral("OverviewActive")});
        const QDBusMessage active = extension.sessionBus().call(get);
        return active.type() == QDBusMessage::ReplyMessage &&
               active.arguments().constFirst().value<QDBusVariant>().variant().toBool();
    }));
}

TEST_F(GnomeShellTest, ChannelsGoThroughTheExtensionAndSayWhenItIsOff) {
    SessionFacts facts;
    facts.isWayland = true;
    facts.desktops = {"GNOME"};
    const SessionChannels channels = chooseSessionChannels(facts);
    EXPECT_EQ(channels.frontApplication, SessionChannels::FrontApplication::gnomeExtension);
    EXPECT_EQ(channels.clipboard, SessionChannels::Clipboard::x11);
    EXPECT_EQ(channels.layouts, SessionChannels::Layouts::gnomeExtension);

    SessionActionChannels enabled(channels, extension);
    // An empty result means that the action has its channel. It depends on the extension being
    // enabled in the shared Shell, while `absent` below looks at a bus without that Shell.
    EXPECT_EQ(enabled.missingChannel(ActionKind::Case::switchApps), std::nullopt);
    GnomeShellExtension absent(QDBusConnection::sessionBus());
    SessionActionChannels withoutExtension(channels, absent);
    EXPECT_EQ(withoutExtension.missingChannel(ActionKind::Case::nextInputSource),
              "Quorelle's GNOME Shell extension is not installed");
}

TEST_F(GnomeShellTest, LaunchedProgramsGetATokenWithoutASurface) {
    auto display = WaylandDisplay::connect(compositor().socket().toStdString());
    ASSERT_NE(display, nullptr);
    expectLaunchedProgramsGetAToken(*display);
}

}  // namespace
}  // namespace quorelle::test

int main(int argc, char** argv) {
    return quorelle::test::runCompositorTests(argc, argv,
                                              quorelle::test::HeadlessCompositor::Kind::gnomeShell,
                                              QStringLiteral(QUORELLE_GNOME_SHELL_EXTENSIONS));
}
