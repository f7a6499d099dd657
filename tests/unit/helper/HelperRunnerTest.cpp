/*
 * Drives one HelperRunner per test over fakes and a scripted framework library, and judges it by
 * its log lines, the recorded calls of the fakes and the files it leaves in a temporary shared
 * folder. A test usually writes a configuration, starts the runner, then pushes touch frames,
 * folder changes or session changes at it. Time is virtual: the clock moves when a test advances
 * the queue, and posted work waits until the queue runs. Most fixtures build on HelperRunnerTest,
 * adding a prepared configuration, a line count taken after the start, or an untrusted
 * accessibility state that has to be set before the runner starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/SuppressionMarker.h"
#include "quorelle/config/TouchpadRecordingLock.h"
#include "quorelle/helper/HelperRunner.h"
#include "support/FakeActionPorts.h"
#include "support/FakeDeviceAccess.h"
#include "support/FakeFolderWatcher.h"
#include "support/FakeSystemNotifications.h"
#include "support/FrameBuilder.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"
#include "support/scripted-framework/ScriptedFramework.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// y grows towards the top edge, so 0.9 is near the top. Both points lie 0.1 from their two edges,
// inside the corner zone of 0.3 that the filter test expects.
constexpr TrackpadPoint kTopLeft{0.1, 0.9};
constexpr TrackpadPoint kBottomRight{0.9, 0.1};
// Matched as a whole log line, so a change to the wording or to the number printed for a double
// tap breaks the tests that use it.
const std::string kTopLeftDoubleTap = "Gesture detected corner=topLeft pattern=2";

// Copies the corner's assignment, replaces one slot and writes the copy back, so an action already
// in the corner's other slot survives. ReloadTest depends on that when it fills both slots of one
// corner. It is also used on a configuration whose list of corners was emptied.
void assign(AppConfiguration& configuration, TrackpadCorner corner, TapPattern pattern,
            ActionKind kind) {
    CornerAssignment assignment = configuration.assignment(corner);
    assignment.slot(pattern) = AssignedAction::make(std::move(kind));
    configuration.update(assignment);
}

// Says whether the runner holds it.
struct FakeSeatDevice : SeatDevice {
    // Counts calls rather than changes of state: opening a device that is already open still
    // raises the count, which lets a test catch a needless second open.
    void open() override {
        isOpen = true;
        ++opens;
    }
    void close() override { isOpen = false; }

    bool isOpen = false;
    int opens = 0;
};

// A helper over a real monitor on the scripted framework library, in virtual time: frames are
// pushed through the library's thread and the virtual clock follows their timestamps, counted
// from the moment the test began.
class HelperRunnerTest : public ::testing::Test {
  protected:
    // One touchpad is present before the runner exists. A test that wants none sets the count back
    // to 0 before it starts the runner.
    HelperRunnerTest() { framework.setDeviceCount(1); }

    // Drops the fixture's hold on the runner while the fakes, and the members of derived fixtures,
    // are still alive.
    void TearDown() override { runner.reset(); }

    std::filesystem::path configurationFile() const { return sharedFolder / "configuration.json"; }

    // Writes the document as the application does, by renaming a new file over it, and
    // reports the rename as the kernel would.
    void save(const AppConfiguration& configuration) {
        // The bytes must be in place before the report, because the runner reads the document
        // while the change is being reported: tests check the effect right after save() without
        // running the queue.
        writeUnreported(encodeConfiguration(configuration));
        watcher.report(FolderChange::Kind::movedIn, "configuration.json");
    }
    // Changes the document behind the runner's back, for tests that report the change themselves
    // or expect a poll to find it. The folder is created here because a document may be written
    // before the runner starts. A true result from the write is an error, hence ASSERT_FALSE,
    // which leaves this helper but not the calling test.
    void writeUnreported(const std::string& bytes) {
        std::filesystem::create_directories(sharedFolder);
        ASSERT_FALSE(writeFileAtomically(configurationFile(), bytes));
    }

    // The values are given by position, so their order must follow the fields of Environment. The
    // fakes stay members of the fixture, where tests steer and inspect them while the runner uses
    // them.
    HelperRunner::Environment environment() {
        return {queue,   clock,         logger,        notifications,
                watcher, fakes.ports(), &deviceAccess, {&seatDevice}};
    }

    // Kept apart from start() so that a test can choose another poll interval, or write a
    // document, before the runner runs. The default interval shows up as 0.5 s in the log line
    // about polling.
    void createRunner(MainQueue::Duration pollInterval = HelperRunner::kPollInterval) {
        runner = HelperRunner::create(environment(), {sharedFolder,
                                                      QUORELLE_SCRIPTED_FRAMEWORK_PATH,
                                                      {"org.quorelle.helper", "/bin/true", {}},
                                                      pollInterval});
    }

    // Passes on the result of start(), which is false when the helper steps back. The runner
    // remains in the fixture even then, so its state can still be checked.
    bool startRunner() {
        createRunner();
        return runner->start();
    }

    double secondsSinceStart() const {
        return std::chrono::duration<double>(clock.now() - begin).count();
    }
    // Takes a moment counted from the start of the test, while queue.advance() takes a span. A
    // moment already past becomes a span of 0: with the clock at 2.2, advanceTo(2.0) leaves it
    // there and never turns it back.
    void advanceTo(double seconds) {
        queue.advance(MainQueue::Duration(std::max(0.0, seconds - secondsSinceStart())));
    }
    // The order matters. The clock moves first, so timers due before the frame's timestamp fire
    // before the frame is seen; the frame then goes through the library, and runPending() carries
    // out what that posted to the main queue.
    void deliver(const ContactFrame& frame) {
        advanceTo(frame.timestamp);
        ASSERT_TRUE(framework.deliver(frame));
        queue.runPending();
    }
    // The frame without contacts at the second time is what lifts the finger and ends the tap.
    void tap(std::int32_t identifier, TrackpadPoint at, double down, double up) {
        deliver(frameAt(down, {fingertip(identifier, at)}));
        deliver(frameAt(up));
    }
    // Started at 1.0, the fingers are down from 1.0 to 1.05 and from 1.15 to 1.2. Tests count the
    // wait for a third tap from that last lift, 0.2 s after the start. The two touches carry
    // different identifiers, as separate contacts.
    void doubleTap(TrackpadPoint at, double from) {
        tap(1, at, from, from + 0.05);
        tap(2, at, from + 0.15, from + 0.2);
    }

    // Lines of other categories are left out, so tests can compare the helper's whole output
    // exactly. The subsystem is checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    std::vector<std::string> helperMessages() const {
        std::vector<std::string> messages;
        for (const LogLine& line : logger.lines()) {
            if (line.category == "Helper") {
                EXPECT_EQ(line.subsystem, "Quorelle");
                messages.push_back(line.message);
            }
        }
        return messages;
    }
    // The helper's lines since the given number of lines.
    std::vector<std::string> helperMessagesAfter(std::size_t skipped) const {
        // The count is capped at the number of lines, so skipping more than there are gives an
        // empty list instead of a start beyond the end.
        const auto messages = helperMessages();
        return {messages.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, messages.size())),
                messages.end()};
    }

    // Declaration order matters here: sharedFolder is built from home, and begin and queue from
    // clock, so each must follow its source. The runner comes last and is therefore destroyed
    // before what it works with. sharedFolder is just a path at first; the folder appears when a
    // test or the runner creates it.
    TemporaryDirectory home;
    const std::filesystem::path sharedFolder = home.path() / "Quorelle";
    ManualClock clock;
    // The zero point for the times used in the tests, read once before anything can advance the
    // clock.
    const Clock::TimePoint begin = clock.now();
    ManualMainQueue queue{clock};
    RecordingLogger logger;
    FakeSystemNotifications notifications;
    FakeFolderWatcher watcher;
    FakeActionPorts fakes;
    FakeDeviceAccess deviceAccess;
    FakeSeatDevice seatDevice;
    ScriptedFramework framework{QUORELLE_SCRIPTED_FRAMEWORK_PATH};
    std::shared_ptr<HelperRunner> runner;
};

TEST_F(HelperRunnerTest, SecondInstanceStepsBackWithoutStartingAnything) {
    // Held in a local until the test ends, so the runner meets a lock that is taken for its whole
    // life, although both are in one process.
    HelperLockAttempt firstHelper = HelperLock::acquire(sharedFolder);
    ASSERT_TRUE(firstHelper.lock.has_value());

    EXPECT_FALSE(startRunner());

    EXPECT_THAT(helperMessages(), ElementsAre("Another Quorelle helper is already running"));
    // A refused start must leave no trace: no monitor, no observers, no timers and no watch. The
    // last check shows that the failed attempt did not release the first helper's lock either.
    EXPECT_FALSE(runner->monitor().isRunning());
    EXPECT_EQ(fakes.workspace.observeCount, 0);
    EXPECT_EQ(notifications.observerCount(), 0u);
    EXPECT_EQ(notifications.activityObserverCount(), 0u);
    EXPECT_EQ(queue.scheduledCount(), 0u);
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_EQ(HelperLock::probe(sharedFolder).result, HelperLockProbe::Result::helperRunning);
}

TEST_F(HelperRunnerTest, UnusableSharedFolderIsReportedBeforeSteppingBack) {
    // An ordinary file where a parent folder is needed makes creating the shared folder fail,
    // whatever rights the test runs with. The temporary stream closes the file at the end of the
    // statement.
    std::ofstream(home.path() / "file") << "not a folder";
    // Built by hand because the folder differs from the fixture's. It also goes without device
    // access and without seat devices, which the runner has to accept.
    runner = HelperRunner::create(
        {queue, clock, logger, notifications, watcher, fakes.ports(), nullptr},
        {home.path() / "file" / "Quorelle", QUORELLE_SCRIPTED_FRAMEWORK_PATH, {}});

    EXPECT_FALSE(runner->start());

    // Looks at the lines of all categories, so nothing else may be logged. A folder that cannot be
    // made ends in the same second line as a lock held by another helper; the error before it
    // tells the two apart.
    const auto lines = logger.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::error);
    EXPECT_THAT(lines[0].message,
                ::testing::StartsWith("Could not create helper support directory: "));
    EXPECT_EQ(lines[1].message, "Another Quorelle helper is already running");
}

TEST_F(HelperRunnerTest, StartTakesTheLockTracksAppsAndRunsTheMonitor) {
    fakes.workspace.frontmost = "org.example.Editor";

    EXPECT_TRUE(startRunner());

    EXPECT_THAT(helperMessages(), ElementsAre("Quorelle helper started"));
    EXPECT_TRUE(runner->monitor().isRunning()) << "a missing document means the enabled default";
    // The default configuration lists all four corners but gives them no actions, so the monitor
    // runs even though no gesture would do anything yet.
    EXPECT_THAT(runner->configuration().assignments, ::testing::SizeIs(4));
    EXPECT_THAT(runner->configuration().assignments[0].doubleTap, ::testing::Eq(std::nullopt));
    EXPECT_EQ(fakes.workspace.observeCount, 1);
    EXPECT_THAT(fakes.workspace.openedApplications, IsEmpty());
    EXPECT_EQ(notifications.observerCount(), 1u);
    // Trying to take the lock from outside shows that the runner really holds it, beyond having
    // logged that it started.
    EXPECT_EQ(HelperLock::acquire(sharedFolder).status, HelperLockAttempt::Status::heldElsewhere);
}

TEST_F(HelperRunnerTest, SavesAreAppliedAsTheyAreReportedWithNothingScheduledAtRest) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    configuration.isEnabled = false;
    // Saved before the runner exists, so this report reaches no one and the document is picked up
    // by the read at start.
    save(configuration);
    ASSERT_TRUE(startRunner());
    EXPECT_EQ(watcher.folder(), sharedFolder);
    EXPECT_FALSE(runner->monitor().isRunning());
    // Work already posted is run first; what is then still scheduled would be a lasting timer.
    queue.runPending();
    EXPECT_EQ(queue.scheduledCount(), 0u) << "a helper at rest has no timer to wake it";

    configuration.isEnabled = true;
    save(configuration);
    EXPECT_TRUE(runner->monitor().isRunning());

    configuration.isEnabled = false;
    save(configuration);
    EXPECT_FALSE(runner->monitor().isRunning());
    EXPECT_EQ(framework.runningDeviceCount(), 0);
    queue.runPending();
    EXPECT_EQ(queue.scheduledCount(), 0u);
    // Applying a changed document adds no line to the log, neither when the monitor starts nor
    // when it stops.
    EXPECT_THAT(helperMessages(), ElementsAre("Quorelle helper started"));
}

// Only what can change the document's bytes makes the helper read it: its own reads close the
// file as well, and must not set off another read.
TEST_F(HelperRunnerTest, OnlyChangesThatCanAlterTheDocumentAreFollowed) {
    using Kind = FolderChange::Kind;
    const struct {
        Kind kind;
        std::string name;
        bool reads;
    } cases[] = {
        {Kind::written, "configuration.json", true},
        {Kind::movedIn, "configuration.json", true},
        {Kind::removed, "configuration.json", true},
        {Kind::folderAppeared, "", true},
        {Kind::folderVanished, "", true},
        {Kind::eventsLost, "", true},
        {Kind::closedWithoutWrite, "configuration.json", false},
        {Kind::created, "configuration.json", false},
        {Kind::written, "configuration.json.tmp", false},
        {Kind::movedIn, "suppress-actions", false},
    };
    // Started without a document, the runner holds the enabled default, which differs from what
    // the first case writes.
    ASSERT_TRUE(startRunner());
    AppConfiguration configuration = AppConfiguration::makeDefault();
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name + " " + std::to_string(static_cast<int>(change.kind)));
        // Flipping the switch makes the file differ from the configuration in force, so a read can
        // be seen. In the first case the file says false while the runner holds true; the report
        // makes them equal, which matches reads being true. Where nothing is read they stay
        // unequal, which matches false.
        configuration.isEnabled = !configuration.isEnabled;
        writeUnreported(encodeConfiguration(configuration));

        watcher.report(change.kind, change.name);

        EXPECT_EQ(runner->configuration().isEnabled == configuration.isEnabled, change.reads);
        // Leave the document in force for the next case.
        watcher.report(Kind::written, "configuration.json");
        // Stops the loop if the two are still apart: the next flip could then make them equal by
        // chance and give a wrong verdict for the next case.
        ASSERT_EQ(runner->configuration().isEnabled, configuration.isEnabled);
    }
    queue.runPending();
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

TEST_F(HelperRunnerTest, FolderThatCannotBeWatchedIsPolledAndSaidOnce) {
    // Set before the start, so the very first attempt to watch fails and the runner has to poll
    // from the beginning.
    watcher.refuseWith(std::errc::no_space_on_device);
    AppConfiguration configuration = AppConfiguration::makeDefault();
    configuration.isEnabled = false;
    save(configuration);
    createRunner(MainQueue::Duration(2.0));
    ASSERT_TRUE(runner->start());

    // With polls at 2 s and 4 s, the document changes at 2.5 s, just after the first one. At 3.75
    // s it is still unread, and the last 0.25 s reach the second poll. Nothing reports the change,
    // so a poll is the sole way to find it.
    queue.advance(MainQueue::Duration(2.5));
    configuration.isEnabled = true;
    writeUnreported(encodeConfiguration(configuration));
    queue.advance(MainQueue::Duration(1.25));
    EXPECT_FALSE(runner->monitor().isRunning());
    queue.advance(MainQueue::Duration(0.25));
    EXPECT_TRUE(runner->monitor().isRunning()) << "at the second poll, 4 s after the start";

    configuration.isEnabled = false;
    writeUnreported(encodeConfiguration(configuration));
    // Further polls pass by 10 s, yet the line about polling appears once. It comes before the
    // started line because the watch is tried during the start.
    advanceTo(10.0);
    EXPECT_FALSE(runner->monitor().isRunning());
    EXPECT_THAT(helperMessages(),
                ElementsAre("Cannot watch the shared folder for changes (No space left on "
                            "device); reading the configuration every 2 s",
                            "Quorelle helper started"));
}

TEST_F(HelperRunnerTest, WatchThatFailsLaterReadsAtOnceThenPolls) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    ASSERT_TRUE(startRunner());

    configuration.isEnabled = false;
    writeUnreported(encodeConfiguration(configuration));
    // Nothing runs the queue between the failure and the check, so the runner must read the
    // document within the failure report itself. Waiting for the first poll would leave the
    // monitor running here.
    watcher.fail(std::errc::no_space_on_device);
    EXPECT_FALSE(runner->monitor().isRunning()) << "the change before the failure is not lost";

    configuration.isEnabled = true;
    writeUnreported(encodeConfiguration(configuration));
    // The default interval has just passed once, which is enough for a change that no one
    // reported. The later advance to 5 s gives repeated polls the chance to log again, which they
    // must not do.
    advanceTo(0.5);
    EXPECT_TRUE(runner->monitor().isRunning());
    advanceTo(5.0);
    EXPECT_THAT(helperMessagesAfter(1),
                ElementsAre("Cannot watch the shared folder for changes (No space left on "
                            "device); reading the configuration every 0.5 s"));
}

// A double tap held back for a possible third tap spans a save, as a user's gesture does when
// the application saves meanwhile.
class ReloadTest : public HelperRunnerTest {
  protected:
    // The triple tap action is what makes a double tap in this corner wait. With a window of 0.4
    // s, a double tap that ends at 1.2 comes due at about 1.6, which leaves room for a save in
    // between and is well before the 3.0 that the tests advance to.
    ReloadTest() {
        configuration.recognizer.tripleTapWindow = 0.4;
        assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
               ActionKind::textSnippet("Hello"));
        assign(configuration, TrackpadCorner::topLeft, TapPattern::tripleTap,
               ActionKind::openURL("example.org"));
    }

    AppConfiguration configuration = AppConfiguration::makeDefault();
};

TEST_F(ReloadTest, SaveOfTheSameDocumentLeavesTheGestureAlone) {
    save(configuration);
    ASSERT_TRUE(startRunner());

    // The save falls between finger down at 1.0 and finger up at 1.05. If it reset the recognizer,
    // the first tap would be lost and the second would count as a single tap, so no double tap
    // would be logged.
    deliver(frameAt(1.0, {fingertip(1, kTopLeft)}));
    save(configuration);
    deliver(frameAt(1.05));
    tap(2, kTopLeft, 1.15, 1.2);
    advanceTo(3.0);

    EXPECT_THAT(helperMessagesAfter(1),
                ElementsAre(kTopLeftDoubleTap, "Dispatching accessibility action trusted=true"));
}

TEST_F(ReloadTest, ChangedDocumentIsReloadedAndTheGestureInFlightRunsItsNewAction) {
    save(configuration);
    ASSERT_TRUE(startRunner());

    // Ends at 1.2 and is then held back, so the save below arrives before the gesture has run
    // anything.
    doubleTap(kTopLeft, 1.0);
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::openURL("https://example.org/changed"));
    save(configuration);
    advanceTo(3.0);

    EXPECT_THAT(helperMessagesAfter(1), ElementsAre(kTopLeftDoubleTap, "Dispatching action"));
    // The action is looked up when the gesture comes due, not when the fingers tapped: the new
    // address is opened and the old text snippet is not typed.
    EXPECT_THAT(fakes.workspace.openedURLs, ElementsAre("https://example.org/changed"));
    EXPECT_TRUE(runner->monitor().isRunning());
}

// One line per refused content, however often it is read: at start, and again only when the
// bytes change to another content that is refused too.
TEST_F(ReloadTest, RefusedDocumentIsLoggedOnceForEachContent) {
    // The same bytes are offered for reading twice, by movedIn and by eventsLost, while closing
    // without a write sets off no read. Each call may therefore add at most one line.
    const auto writeRefused = [&](const std::string& bytes) {
        writeUnreported(bytes);
        watcher.report(FolderChange::Kind::movedIn, "configuration.json");
        watcher.report(FolderChange::Kind::closedWithoutWrite, "configuration.json");
        watcher.report(FolderChange::Kind::eventsLost);
    };
    std::filesystem::create_directories(sharedFolder);
    // Cut off in the middle of a word, this is not JSON at all. The later content is well-formed
    // JSON with a number where the recognizer settings belong, so the two are refused for
    // different reasons. The runner does not exist yet and meets this one at its start.
    writeRefused(R"({"isEnabled": tr)");
    const auto refusals = [&] {
        std::vector<std::string> lines;
        for (const std::string& message : helperMessages()) {
            if (message.find("refused") != std::string::npos) {
                lines.push_back(message);
            }
        }
        return lines;
    };

    createRunner();
    ASSERT_TRUE(runner->start());
    advanceTo(2.0);
    writeRefused(R"({"isEnabled": true, "recognizer": 3})");
    advanceTo(4.0);

    const auto lines = refusals();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("invalid JSON"));
    EXPECT_THAT(lines[1], ::testing::HasSubstr("recognizer"));
    // Neither refused document is applied in part: the second one's valid isEnabled is not taken
    // over on its own, and the default stays in force.
    EXPECT_EQ(runner->configuration(), AppConfiguration::makeDefault());
}

TEST_F(ReloadTest, RemovedDocumentFallsBackToTheDefault) {
    save(configuration);
    ASSERT_TRUE(startRunner());

    // The saved document differs from the default in its window and its actions, so being equal to
    // the default afterwards proves that the old configuration was dropped when the file went
    // away.
    std::filesystem::remove(configurationFile());
    watcher.report(FolderChange::Kind::removed, "configuration.json");

    EXPECT_EQ(runner->configuration(), AppConfiguration::makeDefault());
}

// For tests of what happens to a gesture once it is recognized. Lines logged during the start are
// counted and skipped, so the expected lists hold just what the gestures and later events caused.
class GateTest : public HelperRunnerTest {
  protected:
    void startWith(const AppConfiguration& configuration) {
        save(configuration);
        ASSERT_TRUE(startRunner());
        // Counted after the start and before the first gesture. Taken earlier, the count would let
        // the line about the start into the expected lists.
        startedLines = helperMessages().size();
    }

    std::vector<std::string> gateMessages() const { return helperMessagesAfter(startedLines); }

    std::size_t startedLines = 0;
};

TEST_F(GateTest, SuppressionMarkerStopsEveryGesture) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap, ActionKind::mute());
    startWith(configuration);
    // No folder change is reported for the marker, so the gate has to look for the file itself
    // when the gesture arrives.
    ASSERT_FALSE(SuppressionMarker::set(sharedFolder));

    doubleTap(kTopLeft, 1.0);

    // The gesture is logged as detected before the gate refuses it, so the log shows both what was
    // tapped and why nothing ran.
    EXPECT_THAT(gateMessages(),
                ElementsAre(kTopLeftDoubleTap, "Ignoring gesture because actions are suppressed"));
    EXPECT_THAT(fakes.keys.events, IsEmpty());
}

// The shared folder behind a symbolic link that is pointed elsewhere: the application finds no
// helper there and starts one, and one tap ran two actions. The helper of the old folder runs
// nothing more, lets go of its lock and ends, leaving the taps to the new folder's helper.
TEST_F(GateTest, AHelperWhoseFolderPathLeadsElsewhereRunsNothingAndEnds) {
    const std::filesystem::path first = home.path() / "first";
    const std::filesystem::path second = home.path() / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // The link stands before the start, so the runner creates its lock in the first folder while
    // knowing it by the path of the link.
    std::filesystem::create_directory_symlink(first, sharedFolder);
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::openURL("example.org"));
    startWith(configuration);
    int ends = 0;
    runner->setOnEnd([&] { ++ends; });
    const TrackpadGesture topLeftDoubleTap{TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0};
    // Shows that the gate is open while the link still leads to the lock; without this, the
    // unchanged count below would prove nothing.
    runner->runAction(topLeftDoubleTap);
    ASSERT_EQ(fakes.workspace.openURLRequests.size(), 1u);

    std::filesystem::remove(sharedFolder);
    std::filesystem::create_directory_symlink(second, sharedFolder);
    // The path is the same but now ends in a folder without this helper's lock. The check happens
    // as an action is about to run, and the second call makes sure that the end is announced once,
    // not for each gesture.
    runner->runAction(topLeftDoubleTap);
    runner->runAction(topLeftDoubleTap);

    EXPECT_EQ(fakes.workspace.openURLRequests.size(), 1u);
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(gateMessages(), testing::Contains("The shared folder " + sharedFolder.string() +
                                                  " no longer leads to this helper's lock; it "
                                                  "ends, for the helper of the folder it leads "
                                                  "to now"));
    // Probed through the first folder's own path, since the link no longer leads there. The runner
    // object still exists at this point, so the lock was released by ending and not by
    // destruction.
    EXPECT_EQ(HelperLock::probe(first).result, HelperLockProbe::Result::noHelper);
}

// A shortcut is a program; one put in the folder by another account would run as this one.
TEST_F(GateTest, AShortcutIsRunOnlyFromAFolderNoOtherAccountCanFill) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::runShortcut("Planted"));
    startWith(configuration);
    const std::filesystem::path shortcuts = sharedFolder / "Shortcuts";
    std::filesystem::create_directories(shortcuts);
    // Handed over directly, as the corner taps do not matter here. With the folder's ordinary
    // permissions the shortcut runs, which gives the count that must not grow afterwards.
    runner->runAction({TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0});
    ASSERT_EQ(fakes.processes.invocations.size(), 1u);

    // Changed after the start and after a successful run, so the permissions have to be tested
    // anew each time a shortcut is about to run.
    std::filesystem::permissions(shortcuts, std::filesystem::perms(0777));
    runner->runAction({TrackpadCorner::topLeft, TapPattern::doubleTap, 2.0});

    EXPECT_EQ(fakes.processes.invocations.size(), 1u);
    EXPECT_THAT(gateMessages(),
                testing::Contains("Shortcut not run: the folder " + shortcuts.string() +
                                  " can be written to by other accounts"));
}

TEST_F(GateTest, DisabledShortcutsAreReportedBeforeTheMarkerIsTested) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    // Both gates are closed, by the switch and by the marker. One reason is logged, and it has to
    // be the switch, which fixes the order of the two tests.
    configuration.isEnabled = false;
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap, ActionKind::mute());
    startWith(configuration);
    ASSERT_FALSE(SuppressionMarker::set(sharedFolder));

    // The monitor is stopped while disabled, so the gesture is handed over directly.
    runner->runAction({TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0});

    EXPECT_THAT(gateMessages(),
                ElementsAre(kTopLeftDoubleTap, "Ignoring gesture because shortcuts are disabled"));
    EXPECT_THAT(fakes.keys.events, IsEmpty());
}

TEST_F(GateTest, EmptySlotAndMissingCornerHaveNoAction) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    // With the list emptied and top left added back, two different gaps arise: top left exists but
    // its double tap slot is empty, and bottom right is missing altogether. Both must lead to the
    // same line.
    configuration.assignments.clear();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::tripleTap, ActionKind::mute());
    startWith(configuration);

    // Handed over directly so that it is logged at once; tapped, it would be held back because
    // this corner has a triple tap action. Bottom right has none and can be tapped.
    runner->runAction({TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0});
    doubleTap(kBottomRight, 2.0);

    EXPECT_THAT(gateMessages(),
                ElementsAre(kTopLeftDoubleTap, "Ignoring gesture because no action is assigned",
                            "Gesture detected corner=bottomRight pattern=2",
                            "Ignoring gesture because no action is assigned"));
}

TEST_F(GateTest, DispatchLineTellsTrustForActionsThatNeedIt) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::media(MediaCommand::playPause));
    assign(configuration, TrackpadCorner::bottomRight, TapPattern::doubleTap,
           ActionKind::openURL("example.org"));
    startWith(configuration);

    doubleTap(kTopLeft, 1.0);
    // Withdrawn between two taps of the same corner, so trust has to be read for each dispatch and
    // not once at the start.
    fakes.trust.trusted = false;
    doubleTap(kTopLeft, 2.0);
    doubleTap(kBottomRight, 3.0);

    EXPECT_THAT(gateMessages(),
                ElementsAre(kTopLeftDoubleTap, "Dispatching accessibility action trusted=true",
                            kTopLeftDoubleTap, "Dispatching accessibility action trusted=false",
                            "Gesture detected corner=bottomRight pattern=2", "Dispatching action"));
    EXPECT_EQ(fakes.keys.events.size(), 2u) << "only the trusted press posts";
    EXPECT_EQ(fakes.sound.plays, 1) << "the untrusted one was dispatched and dropped";
    EXPECT_THAT(fakes.workspace.openedURLs, ElementsAre("https://example.org"));
}

TEST_F(GateTest, DoubleTapWaitsOnlyInCornersWithAnEnabledTripleTapAction) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap, ActionKind::mute());
    assign(configuration, TrackpadCorner::topLeft, TapPattern::tripleTap,
           ActionKind::nextInputSource());
    assign(configuration, TrackpadCorner::bottomRight, TapPattern::doubleTap, ActionKind::mute());
    startWith(configuration);

    // Its last finger lifts at 1.2 and the clock is not moved on, so the gesture must have been
    // reported with that very frame.
    doubleTap(kBottomRight, 1.0);
    EXPECT_THAT(gateMessages(),
                ::testing::Contains("Gesture detected corner=bottomRight pattern=2"));

    doubleTap(kTopLeft, 2.0);
    EXPECT_THAT(gateMessages(), ::testing::Not(::testing::Contains(kTopLeftDoubleTap)));
    // The last finger lifts at 2.2, so the wait is over exactly one window later. No third tap
    // came, and the double tap is reported then.
    advanceTo(2.2 + configuration.recognizer.tripleTapWindow);
    EXPECT_THAT(gateMessages(), ::testing::Contains(kTopLeftDoubleTap));
}

// The switcher holds its modifier until the person's next touch on the pad, wherever it is
// and whatever the gate decides about the gesture it may begin.
TEST_F(GateTest, AppSwitcherLetsGoAtTheNextTouchOnThePad) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::showAppSwitcher());
    startWith(configuration);
    doubleTap(kTopLeft, 1.0);
    ASSERT_EQ(fakes.keys.events.size(), 3u) << "Command down, Tab down and up";
    ASSERT_FALSE(SuppressionMarker::set(sharedFolder));

    // A touch in the middle of the pad belongs to no corner and begins no gesture, and actions are
    // suppressed as well. The release must depend on neither.
    deliver(frameAt(3.0, {fingertip(7, {0.5, 0.5})}));

    ASSERT_EQ(fakes.keys.events.size(), 4u);
    // The release of key 55, the modifier held down since the first of the three earlier events.
    // It is also the sole event the touch adds.
    EXPECT_EQ(fakes.keys.events.back(), PostedEvent(KeyEvent{55, false, std::nullopt}));
}

// Another user in front on the same seat taps on the same trackpad.
class SessionActivityTest : public GateTest {
  protected:
    SessionActivityTest() {
        // One action that posts keys and one that opens an address, so the tests can see that an
        // inactive session stops both kinds.
        assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap, ActionKind::mute());
        assign(configuration, TrackpadCorner::bottomRight, TapPattern::doubleTap,
               ActionKind::openURL("example.org"));
    }

    AppConfiguration configuration = AppConfiguration::makeDefault();
};

TEST_F(SessionActivityTest, InactiveSessionRunsNothingAndSaysSoOncePerPeriod) {
    startWith(configuration);
    // The session already counts as active, so repeating it must not log that it is active again.
    notifications.reportSessionActive(true);

    notifications.reportSessionActive(false);
    notifications.reportSessionActive(false);
    // Tapped while someone else is in front. The expected list has no detection line for these two
    // taps, so they are dropped before being logged, unlike gestures that the other gates refuse.
    doubleTap(kTopLeft, 1.0);
    doubleTap(kBottomRight, 2.0);
    EXPECT_THAT(fakes.keys.events, IsEmpty());
    EXPECT_THAT(fakes.workspace.openedURLs, IsEmpty());

    notifications.reportSessionActive(true);
    notifications.reportSessionActive(true);
    doubleTap(kBottomRight, 3.0);
    notifications.reportSessionActive(false);

    EXPECT_THAT(
        gateMessages(),
        ElementsAre(HelperRunner::kSessionInactiveMessage, HelperRunner::kSessionActiveAgainMessage,
                    "Gesture detected corner=bottomRight pattern=2", "Dispatching action",
                    HelperRunner::kSessionInactiveMessage));
    EXPECT_THAT(fakes.workspace.openedURLs, ElementsAre("https://example.org"));
}

TEST_F(SessionActivityTest, GestureHeldBackForATripleTapIsJudgedWhenItComesDue) {
    assign(configuration, TrackpadCorner::topLeft, TapPattern::tripleTap,
           ActionKind::nextInputSource());
    startWith(configuration);

    doubleTap(kTopLeft, 1.0);
    // The taps ended at 1.2 in an active session, and the gesture is still waiting for a third
    // tap. It comes due after the session has gone, and that later moment decides: it neither runs
    // nor is logged as detected.
    notifications.reportSessionActive(false);
    advanceTo(2.0 + configuration.recognizer.tripleTapWindow);

    EXPECT_THAT(gateMessages(), ElementsAre(HelperRunner::kSessionInactiveMessage));
    EXPECT_THAT(fakes.keys.events, IsEmpty());
}

// A descriptor of the virtual keyboard would go on typing into the session of whoever is in
// front, so it is closed for as long as someone else is.
TEST_F(SessionActivityTest, SeatDevicesAreHeldOnlyWhileTheSessionIsActive) {
    startWith(configuration);
    EXPECT_TRUE(seatDevice.isOpen) << "opened at start, before the first key";
    notifications.reportSessionActive(true);

    notifications.reportSessionActive(false);
    notifications.reportSessionActive(false);
    EXPECT_FALSE(seatDevice.isOpen);

    notifications.reportSessionActive(true);
    EXPECT_TRUE(seatDevice.isOpen);
    notifications.reportSessionActive(true);
    // One opening at the start and one when the session came back. The repeated reports of an
    // active session must not open the device again.
    EXPECT_EQ(seatDevice.opens, 2);
}

class AccessibilityPromptTest : public HelperRunnerTest {
  protected:
    // Without trust there is something to ask for. It is set in the constructor because the runner
    // may already prompt during its start.
    AccessibilityPromptTest() { fakes.trust.trusted = false; }
};

TEST_F(AccessibilityPromptTest, ShownOncePerProcessWhenAnEnabledActionNeedsIt) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::media(MediaCommand::volumeUp));
    save(configuration);
    ASSERT_TRUE(startRunner());
    EXPECT_EQ(fakes.trust.prompts, 1);

    assign(configuration, TrackpadCorner::topRight, TapPattern::doubleTap,
           ActionKind::textSnippet("Hi"));
    save(configuration);
    advanceTo(0.5);
    // Proves that the second document was applied. Otherwise the unchanged number of prompts could
    // simply mean that the save went unread.
    EXPECT_EQ(runner->configuration(), configuration);
    EXPECT_EQ(fakes.trust.prompts, 1);
}

// Keys cannot be sent while the virtual keyboard is closed, and the prompt is for the user in
// front: a change saved meanwhile is asked about once the session is active again.
TEST_F(AccessibilityPromptTest, WaitsForTheSessionToBeActive) {
    // There is no document yet, and the default has no action that needs trust, so the start
    // itself does not prompt.
    ASSERT_TRUE(startRunner());
    notifications.reportSessionActive(false);

    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::media(MediaCommand::volumeUp));
    save(configuration);
    advanceTo(0.5);
    // The new action is in force although the session is inactive, so the prompt alone is put off,
    // not the reading of the document.
    ASSERT_EQ(runner->configuration(), configuration);
    EXPECT_EQ(fakes.trust.prompts, 0);

    notifications.reportSessionActive(true);
    EXPECT_EQ(fakes.trust.prompts, 1);
}

TEST_F(AccessibilityPromptTest, NotShownWithoutSuchActionOrWhileDisabled) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    // Switching apps works without accessibility trust, so this action alone gives no reason to
    // prompt.
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap, ActionKind::switchApps());
    save(configuration);
    ASSERT_TRUE(startRunner());

    // Mute does need trust, but the configuration is switched off in the same save. The need is
    // weighed again at the next change, so enabling it later brings the prompt.
    assign(configuration, TrackpadCorner::topLeft, TapPattern::tripleTap, ActionKind::mute());
    configuration.isEnabled = false;
    save(configuration);
    advanceTo(0.5);
    EXPECT_EQ(fakes.trust.prompts, 0);

    configuration.isEnabled = true;
    save(configuration);
    advanceTo(1.0);
    EXPECT_EQ(fakes.trust.prompts, 1);
}

}  // namespace
}  // namespace quorelle::test

namespace quorelle::test {
namespace {

// A read that fails returns an error, which becomes an empty result here: a missing status file
// and an unreadable one look the same to the tests.
std::optional<HelperStatus> readStatus(const std::filesystem::path& sharedFolder) {
    std::string bytes;
    if (readFileContents(sharedFolder / "helper-status.json", bytes)) {
        return std::nullopt;
    }
    return decodeHelperStatus(bytes);
}

TEST_F(HelperRunnerTest, StatusFileFollowsTheMonitor) {
    ASSERT_TRUE(startRunner());
    queue.runPending();

    const auto status = readStatus(sharedFolder);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->pid, ::getpid());
    EXPECT_EQ(status->monitorStatus, "Monitoring 1 multitouch device");

    // A tap changes the monitor's status line but says nothing new about the devices.
    const auto statusInode = [&] {
        // A file replaced by renaming a new one over it gets another inode. Comparing the numbers
        // therefore shows a rewrite even if the new content were identical, which comparing the
        // decoded status would miss.
        struct stat info {};
        ::stat((sharedFolder / "helper-status.json").c_str(), &info);
        return info.st_ino;
    };
    const ino_t written = statusInode();
    doubleTap(kTopLeft, 1.0);
    advanceTo(3.0);
    queue.runPending();
    // Makes sure that the tap really reached the runner; an untouched status file would otherwise
    // prove nothing.
    ASSERT_THAT(helperMessages(), testing::Contains(kTopLeftDoubleTap));
    EXPECT_EQ(statusInode(), written) << "a tap must not rewrite the status";

    AppConfiguration disabled = runner->configuration();
    disabled.isEnabled = false;
    save(disabled);
    advanceTo(HelperRunner::kPollInterval.count());
    queue.runPending();
    EXPECT_EQ(readStatus(sharedFolder)->monitorStatus, "Stopped");
}

// The permission arrives while the helper runs: nothing but the watch tells it, and the monitor
// must pick up the touchpad it could not open before.
TEST_F(HelperRunnerTest, GrantedAccessStartsMonitoringWithoutARestart) {
    // Both the missing device and the refused access are set before the start, so the runner
    // begins with nothing to monitor and has to watch for the permission.
    framework.setDeviceCount(0);
    deviceAccess.touchpad = TouchpadAccess::notReadable;
    deviceAccess.virtualKeyboard = VirtualKeyboardAccess::missing;
    ASSERT_TRUE(startRunner());
    queue.runPending();
    EXPECT_FALSE(runner->monitor().isRunning());
    EXPECT_EQ(readStatus(sharedFolder)->touchpad, TouchpadAccess::notReadable);
    ASSERT_TRUE(deviceAccess.isWatching());
    const int preparationsBefore = fakes.trust.preparations;

    // The touchpad has to be there before the change is reported, because the runner looks for
    // devices again in response to it.
    framework.setDeviceCount(1);
    deviceAccess.change(TouchpadAccess::readable, VirtualKeyboardAccess::ready);
    queue.runPending();

    EXPECT_TRUE(runner->monitor().isRunning());
    EXPECT_THAT(
        helperMessages(),
        testing::Contains("Device access changed: touchpad readable, virtual keyboard ready"));
    EXPECT_EQ(readStatus(sharedFolder),
              (HelperStatus{::getpid(), "Monitoring 1 multitouch device", TouchpadAccess::readable,
                            VirtualKeyboardAccess::ready}));
    // Readied once so that the virtual keyboard is made before the first key.
    EXPECT_EQ(fakes.trust.preparations, preparationsBefore + 1);
    // The watch is given up once both devices are usable, since there is nothing left to wait for.
    EXPECT_FALSE(deviceAccess.isWatching());
    EXPECT_EQ(queue.scheduledCount(), 0u) << "nothing left to wake the helper";
}

// A double tap top left plays and pauses; a triple tap bottom right switches apps.
AppConfiguration configurationWithActions() {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    assign(configuration, TrackpadCorner::topLeft, TapPattern::doubleTap,
           ActionKind::media(MediaCommand::playPause));
    assign(configuration, TrackpadCorner::bottomRight, TapPattern::tripleTap,
           ActionKind::switchApps());
    return configuration;
}

TEST_F(HelperRunnerTest, GivesTheTouchpadTheCornerTapsOfItsActionsInTheRecognizersTerms) {
    save(configurationWithActions());
    ASSERT_TRUE(startRunner());

    const auto filter = framework.cornerTapFilter();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->isEnabled, 1);
    // One entry per corner, with top left first and bottom right last; 0 stands for a corner
    // without an action. The patterns follow the assigned actions, so the double tap and the
    // triple tap end up in different entries.
    EXPECT_THAT(filter->cornerPatterns,
                ElementsAre(kMTDoubleTapPattern, 0, 0, kMTTripleTapPattern));
    // The document changes nothing but actions, so the values from here down follow from the
    // default recognizer settings. Changing a default means changing them here too.
    EXPECT_EQ(filter->cornerZone, 0.3);
    EXPECT_EQ(filter->doubleTapWindow, 450'000);
    EXPECT_EQ(filter->tripleTapWindow, 200'000);
    EXPECT_EQ(filter->maximumTapDuration, 280'000);
    EXPECT_EQ(filter->maximumTapTravel, 0.08);
    EXPECT_EQ(filter->palmRejectionCooldown, 250'000);
    EXPECT_EQ(readStatus(sharedFolder)->cornerTapFilter, CornerTapFilterState::on);
}

// Calibration and a recording read the touchpad themselves, the taps of another user at the
// seat are not this user's, and without an action there is nothing to keep from the desktop.
TEST_F(HelperRunnerTest, LetsTheDesktopReadThePadAsItIsWhileItIsNeededOrNotWanted) {
    using Kind = FolderChange::Kind;
    // The steps share this configuration and the recording lock by reference, and each begins
    // where the one before it left off. They can be neither reordered nor run alone.
    AppConfiguration configuration = configurationWithActions();
    save(configuration);
    ASSERT_TRUE(startRunner());
    // Lives outside the steps because one step takes the lock and a later one releases it.
    std::unique_ptr<TouchpadRecordingLock> recording;
    std::error_code error;
    const struct {
        const char* what;
        std::function<void()> change;
        bool isEnabled;
    } steps[] = {
        {"calibration opens",
         [&] {
             ASSERT_FALSE(SuppressionMarker::set(sharedFolder));
             watcher.report(Kind::movedIn, "suppress-actions");
         },
         false},
        {"calibration closes",
         [&] {
             ASSERT_FALSE(SuppressionMarker::clear(sharedFolder));
             watcher.report(Kind::removed, "suppress-actions");
         },
         true},
        {"a recording begins",
         [&] {
             recording = TouchpadRecordingLock::take(sharedFolder, error);
             ASSERT_TRUE(recording);
             // The same change to the same file is reported when the recording begins and when it
             // ends, so the runner cannot tell them apart by the report and has to test the lock
             // itself.
             watcher.report(Kind::written, "touchpad-recording.lock");
         },
         false},
        {"the recording ends",
         [&] {
             recording.reset();
             watcher.report(Kind::written, "touchpad-recording.lock");
         },
         true},
        {"another user comes to the seat", [&] { notifications.reportSessionActive(false); },
         false},
        {"this user is back", [&] { notifications.reportSessionActive(true); }, true},
        {"switched off in the settings",
         [&] {
             configuration.isCornerTapFilterEnabled = false;
             save(configuration);
         },
         false},
        {"switched on again",
         [&] {
             configuration.isCornerTapFilterEnabled = true;
             save(configuration);
         },
         true},
        {"no corner has an action any more", [&] { save(AppConfiguration::makeDefault()); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        queue.runPending();
        // Switching the filter off still hands the library a filter, one that is marked as not
        // enabled. It is not withdrawn, which is why its presence is asserted in each step.
        ASSERT_TRUE(framework.cornerTapFilter());
        EXPECT_EQ(framework.cornerTapFilter()->isEnabled, step.isEnabled ? 1 : 0);
        EXPECT_EQ(readStatus(sharedFolder)->cornerTapFilter,
                  step.isEnabled ? CornerTapFilterState::on : CornerTapFilterState::off);
    }
}

// Without /dev/uinput there is no copy of the pad for the desktop: the status says so, and the
// filter is tried again when the device arrives.
TEST_F(HelperRunnerTest, SaysTheFilterCannotWorkWithoutUinputAndTriesAgainWhenItComes) {
    deviceAccess.virtualKeyboard = VirtualKeyboardAccess::missing;
    save(configurationWithActions());
    ASSERT_TRUE(startRunner());
    queue.runPending();
    // Distinct from off: the filter is wanted here but cannot work, while off means that it is not
    // wanted at the moment.
    EXPECT_EQ(readStatus(sharedFolder)->cornerTapFilter, CornerTapFilterState::unavailable);
    // Counted after the start, so attempts made until then do not matter. The arrival of the
    // device must lead to exactly one further call.
    const int callsBefore = framework.cornerTapFilterCalls();

    deviceAccess.change(TouchpadAccess::readable, VirtualKeyboardAccess::ready);
    queue.runPending();

    EXPECT_EQ(readStatus(sharedFolder)->cornerTapFilter, CornerTapFilterState::on);
    EXPECT_EQ(framework.cornerTapFilterCalls(), callsBefore + 1);
}

}  // namespace
}  // namespace quorelle::test
