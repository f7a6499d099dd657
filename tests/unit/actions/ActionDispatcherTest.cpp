/*
 * Runs actions through the dispatcher over recording fakes and checks what reached the outside
 * world: key events, opened applications and addresses, started processes, trust prompts, sounds
 * and log lines. The fixtures put the fakes into a working state, a test changes the one condition
 * it is about, calls run and then reads the fakes. Routing, media keys and typed addresses are
 * driven by tables, so a further case there is a further row. The remaining tests cover how an
 * application is looked up, how shortcuts are started and what happens when a kind has no channel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatcherFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct RoutingCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and made of letters, digits or underscores only.
    const char* name;
    ActionKind kind;
    // True for the kinds that work by posting key events. Both routing tests depend on it: a wrong
    // value breaks the preparation count in the first and the effect count in the second.
    bool needsTrust;
};

// Every kind, with the world set up so that each one has something to do.
class RoutingTest : public DispatcherFixture, public ::testing::WithParamInterface<RoutingCase> {
  protected:
    // Gives each row a target. Editor serves openApp by its identifier and is also what switchApps
    // finds, because Browser is in front and Editor is the only running application listed. The
    // stored hot key gives the search action a shortcut to press, and the second input source
    // gives "us" something to change to.
    RoutingTest() {
        fakes.workspace.install("org.example.Editor");
        fakes.workspace.install("org.example.Browser");
        fakes.workspace.frontmost = "org.example.Browser";
        fakes.workspace.running = {{"org.example.Editor", true}};
        fakes.hotKeys.preference = commandSpaceSearchShortcut();
        fakes.inputSources.selectable = {"us", "de"};
        fakes.inputSources.current = "us";
        fakes.processes.output = ProcessOutput{0, ""};
    }

    // Everything an action can do to the world apart from the feedback of a failure.
    std::size_t effects() const {
        // A sum of unlike things, so only zero or more than zero means anything: a single media
        // action already counts two, one for key down and one for key up.
        return fakes.keys.events.size() + fakes.workspace.openedApplications.size() +
               fakes.workspace.openURLRequests.size() + fakes.processes.invocations.size() +
               fakes.inputSources.selected.size() +
               static_cast<std::size_t>(fakes.pasteboard.count);
    }
};

TEST_P(RoutingTest, TrustedActionRunsWithoutFeedback) {
    const RoutingCase& routing = GetParam();
    run(routing.kind);

    EXPECT_GT(effects(), 0u);
    EXPECT_EQ(fakes.sound.plays, 0);
    EXPECT_EQ(fakes.trust.prompts, 0);
    // Counted in both directions: a posting kind prepares trust once, and a kind that posts
    // nothing must not touch it at all.
    EXPECT_EQ(fakes.trust.preparations, routing.needsTrust ? 1 : 0)
        << "trust is asked exactly by the kinds that post events";
}

TEST_P(RoutingTest, UntrustedActionThatPostsEventsIsDroppedWithPromptAndSound) {
    const RoutingCase& routing = GetParam();
    fakes.trust.trusted = false;
    run(routing.kind);
    // A minute of virtual time lets postponed work run, so an event posted late or a second prompt
    // would still show in the counts below.
    queue.advance(MainQueue::Duration(60));

    if (routing.needsTrust) {
        EXPECT_EQ(effects(), 0u);
        EXPECT_EQ(fakes.trust.prompts, 1);
        EXPECT_EQ(fakes.sound.plays, 1);
    } else {
        // Opening, switching and starting a tool need no permission, so its absence must neither
        // stop them nor be mentioned to the user.
        EXPECT_GT(effects(), 0u);
        EXPECT_EQ(fakes.trust.prompts, 0);
        EXPECT_EQ(fakes.sound.plays, 0);
    }
}

// The rows are listed by hand, so a new kind is covered only once it has a row here. The lambda
// makes the test names readable, for example
// AllKinds/RoutingTest.TrustedActionRunsWithoutFeedback/openApp.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, RoutingTest,
    ::testing::Values(
        RoutingCase{"openApp", ActionKind::openApp("Editor", "org.example.Editor"), false},
        RoutingCase{"openURL", ActionKind::openURL("example.org"), false},
        RoutingCase{"switchApps", ActionKind::switchApps(), false},
        RoutingCase{"showAppSwitcher", ActionKind::showAppSwitcher(), true},
        RoutingCase{"nextInputSource", ActionKind::nextInputSource(), false},
        RoutingCase{"showSpotlightSearch", ActionKind::showSpotlightSearch(), true},
        RoutingCase{"media", ActionKind::media(MediaCommand::volumeUp), true},
        RoutingCase{"mute", ActionKind::mute(), true},
        RoutingCase{"textSnippet", ActionKind::textSnippet("Hello"), true},
        RoutingCase{"runShortcut", ActionKind::runShortcut("Morning"), false},
        RoutingCase{"pressKeys",
                    ActionKind::pressKeys(*KeyCombination::make({KeyModifier::control}, "KEY_W")),
                    true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Trust is missing when the action is checked and present when it is queried again. A prompt would
// then be pointless and is left out, but the action is not retried: the sound plays, no event goes
// out, and the user has to repeat the gesture.
TEST_F(DispatcherFixture, PermissionGrantedSinceTheCheckShowsNoPromptButStillDropsTheAction) {
    fakes.trust.trusted = false;
    fakes.trust.grantOnQuery = true;

    run(ActionKind::media(MediaCommand::playPause));

    EXPECT_EQ(fakes.trust.prompts, 0);
    EXPECT_EQ(fakes.sound.plays, 1);
    EXPECT_THAT(fakes.keys.events, IsEmpty());
}

struct MediaCase {
    MediaCommand command;
    // Written as a plain number in the table, so a changed mapping from command to key type fails
    // here.
    std::int32_t keyType;
};

class MediaKeyTest : public DispatcherFixture, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(MediaKeyTest, PostsKeyDownThenKeyUpOfTheCommandsKeyType) {
    run(ActionKind::media(GetParam().command));

    const std::int32_t type = GetParam().keyType;
    // ElementsAre fixes number and order: one event in state 0xA, then one in state 0xB. Both are
    // wrapped in PostedEvent because the same list also records ordinary KeyEvents.
    EXPECT_THAT(fakes.keys.events, ElementsAre(PostedEvent(MediaKeyEvent{type, 0xA}),
                                               PostedEvent(MediaKeyEvent{type, 0xB})));
}

INSTANTIATE_TEST_SUITE_P(AllCommands, MediaKeyTest,
                         ::testing::Values(MediaCase{MediaCommand::playPause, 16},
                                           MediaCase{MediaCommand::nextTrack, 17},
                                           MediaCase{MediaCommand::previousTrack, 18},
                                           MediaCase{MediaCommand::mute, 7},
                                           MediaCase{MediaCommand::volumeUp, 0},
                                           MediaCase{MediaCommand::volumeDown, 1}));

// The key type sits above the low 16 bits and the state in the byte below them. For key type 16
// (0x10) going down, 0x100000 plus 0xA00 gives 0x100A00; going up, the state 0xB gives 0x100B00.
// The flags repeat the state part alone, 0xA00 or 0xB00.
TEST(MediaKeyEventTest, CarriesKeyTypeAndStateInData1AndStateInTheFlags) {
    const MediaKeyEvent down{16, kMediaKeyDown};
    const MediaKeyEvent up{16, kMediaKeyUp};

    EXPECT_EQ(down.data1(), 0x100A00);
    EXPECT_EQ(down.modifierFlags(), 0xA00u);
    EXPECT_EQ(up.data1(), 0x100B00);
    EXPECT_EQ(up.modifierFlags(), 0xB00u);
}

TEST_F(DispatcherFixture, MuteDoesWhatMediaMuteDoes) {
    run(ActionKind::mute());
    // Has to be a copy: the recorded list is cleared and filled again, and a reference would end
    // up compared with itself.
    const auto muteEvents = fakes.keys.events;
    fakes.keys.events.clear();

    run(ActionKind::media(MediaCommand::mute));

    EXPECT_EQ(fakes.keys.events, muteEvents);
}

struct URLCase {
    std::string typed;
    // The text handed to the workspace; none when nothing may be opened.
    std::optional<std::string> requested;
    // Separate from the requested text because both can occur: "two words" is handed to the
    // workspace, fails to open there, and so also plays the sound.
    bool playsSound;
};

class OpenURLTest : public DispatcherFixture, public ::testing::WithParamInterface<URLCase> {};

TEST_P(OpenURLTest, OpensTheTrimmedAddressOrPlaysTheSound) {
    const URLCase& url = GetParam();
    run(ActionKind::openURL(url.typed));

    if (url.requested) {
        // Looks at the requests, not at openedURLs, so the exact text is checked even when the
        // workspace refuses it.
        EXPECT_THAT(fakes.workspace.openURLRequests, ElementsAre(*url.requested));
    } else {
        EXPECT_THAT(fakes.workspace.openURLRequests, IsEmpty());
    }
    EXPECT_EQ(fakes.sound.plays, url.playsSound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    TypedAddresses, OpenURLTest,
    ::testing::Values(
        URLCase{"example.org", "https://example.org", false},
        URLCase{"  example.org/a?b=1 \n", "https://example.org/a?b=1", false},
        URLCase{"ftp://files.example.org", "ftp://files.example.org", false},
        URLCase{"HTTP://Example.org/%7e", "HTTP://Example.org/%7e", false},
        // An address with a scheme the desktop opens keeps it; anything else is
        // a web address, also a host with a port.
        URLCase{"tel:+15551234", "tel:+15551234", false},
        URLCase{" mailto:a@example.org?subject=Hi", "mailto:a@example.org?subject=Hi", false},
        URLCase{"localhost:8080/a", "https://localhost:8080/a", false},
        URLCase{"example.org:8443", "https://example.org:8443", false},
        URLCase{"sms:+15551234", "https://sms:+15551234", false},
        // The platform's parser rejects the text: nothing opens.
        URLCase{"two words", "https://two words", true}, URLCase{" \n\t ", std::nullopt, true},
        URLCase{"", std::nullopt, true},
        // From a hand-edited document: a line break would reach the browser, a
        // NUL would cut the address short, and 200 kB is more than the browser
        // can be started with.
        URLCase{"https://example.org/a\nhttps://example.net", std::nullopt, true},
        URLCase{std::string("https://example.org/\0evil", 25), std::nullopt, true},
        URLCase{"https://example.org/" + std::string(200'000, 'a'), std::nullopt, true}));

class OpenAppTest : public DispatcherFixture {
  protected:
    // One source with two entries, Notes having no identifier. Neither is installed in the fake
    // workspace, so unless a test installs them they can be found only by scanning for the name.
    OpenAppTest() {
        fakes.applicationSources.sources = {{{"Editor", "org.example.Editor", "/opt/Editor.app"},
                                             {"Notes", std::nullopt, "/opt/Notes.app"}}};
    }
};

TEST_F(OpenAppTest, KnownIdentifierOpensThatApplicationWhateverTheStoredName) {
    fakes.workspace.install("org.example.Editor");

    run(ActionKind::openApp("Old Name", "org.example.Editor"));

    EXPECT_THAT(fakes.workspace.openedApplications,
                ElementsAre(FakeWorkspace::locationOf("org.example.Editor")));
    // The scan is the fallback alone; once the identifier resolves, the sources are not read.
    EXPECT_EQ(fakes.applicationSources.scans, 0);
}

TEST_F(OpenAppTest, UnknownOrMissingIdentifierFallsBackToTheExactName) {
    // The identifier leads nowhere, so the name decides, and the scanned Editor opens although its
    // own identifier differs from the stored one.
    run(ActionKind::openApp("Editor", "org.example.Uninstalled"));
    run(ActionKind::openApp("Notes", std::nullopt));

    EXPECT_THAT(fakes.workspace.openedApplications,
                ElementsAre("/opt/Editor.app", "/opt/Notes.app"));
}

TEST_F(OpenAppTest, ApplicationThatCannotBeFoundOrLaunchedPlaysTheSoundAndIsLogged) {
    // Installed but unable to launch, so the lookup succeeds and only the launch fails. The other
    // three runs below already fail at the lookup.
    fakes.workspace.install("org.example.Broken");
    fakes.workspace.failingLaunches.insert(FakeWorkspace::locationOf("org.example.Broken"));

    // Names must match to the letter: "editor" differs from the scanned "Editor" in case and
    // "Editor " in its trailing space, so neither opens it.
    run(ActionKind::openApp("editor", std::nullopt));
    run(ActionKind::openApp("Editor ", std::nullopt));
    run(ActionKind::openApp("Calendar", "org.example.Calendar"));
    run(ActionKind::openApp("Broken", "org.example.Broken"));

    EXPECT_THAT(fakes.workspace.openedApplications, IsEmpty());
    EXPECT_EQ(fakes.sound.plays, 4);
    // The workspace says why a launch failed; the dispatcher says what it could not find.
    EXPECT_THAT(logger.messages(),
                ElementsAre("No installed application is called \"editor\": nothing to open",
                            "No installed application is called \"Editor \": nothing to open",
                            "No installed application is called \"Calendar\" or has the "
                            "identifier org.example.Calendar: nothing to open"));
}

// The name follows "run" as one argument, so its quotes and spaces arrive unchanged and need no
// escaping. The closing false stands for not waiting.
TEST_F(DispatcherFixture, RunShortcutStartsTheToolWithoutWaiting) {
    run(ActionKind::runShortcut("Say \"hi\" to 'Bob'"));

    EXPECT_THAT(
        fakes.processes.invocations,
        ElementsAre(ProcessInvocation{kShortcutsTool, {"run", "Say \"hi\" to 'Bob'"}, false}));
}

TEST_F(DispatcherFixture, KindWithoutAChannelOnThisDesktopSaysWhyAndPlaysTheSound) {
    fakes.channels.missing[ActionKind::Case::switchApps] =
        "weston tells no program which application is in front";
    // Notes would be a valid target in this state, so nothing being opened is due to the missing
    // channel and not to a lack of candidates.
    fakes.workspace.frontmost = "org.example.Editor";
    fakes.workspace.running = {{"org.example.Notes", true}};

    run(ActionKind::switchApps());
    // Another kind still works afterwards: the missing channel blocks switchApps alone, and the
    // sound count stays at one.
    run(ActionKind::openURL("example.org"));

    EXPECT_THAT(fakes.workspace.openedApplications, IsEmpty());
    EXPECT_EQ(fakes.sound.plays, 1);
    EXPECT_THAT(logger.lines(),
                ElementsAre(LogLine{LogLevel::info, "Quorelle", "Actions",
                                    "Switch Apps cannot work on this desktop: weston tells no "
                                    "program which application is in front"}));
    EXPECT_THAT(fakes.workspace.openedURLs, ElementsAre("https://example.org"));
}

}  // namespace
}  // namespace quorelle::test
