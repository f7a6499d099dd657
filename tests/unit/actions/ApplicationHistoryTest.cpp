/*
 * Checks how the dispatcher remembers activated applications and which one a switch goes to.
 * Activations reach the history through the workspace's notifications and a queued task, so tests
 * run the queue before they look, or record directly. A switch takes the most recent entry that is
 * not in front, and falls back to the running applications when the history offers none. The tests
 * also cover what a missing target or a failed launch leaves behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatcherFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ApplicationHistoryTest : public DispatcherFixture {
  protected:
    ApplicationHistory& history() { return dispatcher.history(); }

    // The user brings the application to the front; the recording runs as its own task.
    void userActivates(const std::string& bundleIdentifier) {
        fakes.workspace.activate(bundleIdentifier);
        queue.runPending();
    }

    std::vector<std::filesystem::path> opened() const { return fakes.workspace.openedApplications; }
};

TEST_F(ApplicationHistoryTest, SwitchReturnsToThePreviousApplicationAndToggles) {
    for (const char* app : {"A", "B", "C"}) {
        fakes.workspace.install(app);
    }
    // Has to come before the activations, which are followed only from here on.
    dispatcher.startTrackingApplications();
    userActivates("A");
    userActivates("B");
    userActivates("C");
    ASSERT_THAT(history().activationHistory(), ElementsAre("C", "B", "A"));

    run(ActionKind::switchApps());
    EXPECT_THAT(opened(), ElementsAre(FakeWorkspace::locationOf("B")));
    // The switch itself moves B to the head without waiting for a notification. C, which was in
    // front, becomes second, and that makes the next switch return to it.
    EXPECT_THAT(history().activationHistory(), ElementsAre("B", "C", "A"));

    // B is in front before its activation notification has arrived.
    fakes.workspace.frontmost = "B";
    run(ActionKind::switchApps());
    EXPECT_THAT(opened(),
                ElementsAre(FakeWorkspace::locationOf("B"), FakeWorkspace::locationOf("C")));
    EXPECT_THAT(history().activationHistory(), ElementsAre("C", "B", "A"));
    EXPECT_EQ(fakes.sound.plays, 0);
}

TEST_F(ApplicationHistoryTest, ActivationIsRecordedAfterTheNotificationHandlerReturns) {
    dispatcher.startTrackingApplications();
    fakes.workspace.activate("A");
    // Still empty because the handler only queues the recording; it takes effect when the queue
    // runs.
    EXPECT_THAT(history().activationHistory(), IsEmpty());

    queue.runPending();
    EXPECT_THAT(history().activationHistory(), ElementsAre("A"));
}

TEST_F(ApplicationHistoryTest, KeepsSixDistinctEntriesMostRecentFirst) {
    dispatcher.startTrackingApplications();
    for (const char* app : {"1", "2", "3", "4", "5", "6"}) {
        userActivates(app);
    }
    // Already among the six, so "3" moves to the head and nothing drops out. The new "7" below
    // makes a seventh entry and pushes out "1", the oldest.
    userActivates("3");
    EXPECT_THAT(history().activationHistory(), ElementsAre("3", "6", "5", "4", "2", "1"));

    userActivates("7");
    EXPECT_THAT(history().activationHistory(), ElementsAre("7", "3", "6", "5", "4", "2"));
}

TEST_F(ApplicationHistoryTest, OwnIdentifierIsNeverRecordedNorChosen) {
    // The own identifier is offered in three ways: in front at the start, as an activation, and
    // later as the only running application.
    fakes.workspace.frontmost = kOwnIdentifier;
    dispatcher.startTrackingApplications();
    userActivates(kOwnIdentifier);
    history().recordActivation("A");
    EXPECT_THAT(history().activationHistory(), ElementsAre("A"));

    fakes.workspace.install(kOwnIdentifier);
    fakes.workspace.running = {{kOwnIdentifier, true}};
    // A is the only entry and is in front, so the history offers no target, and the running list
    // holds nothing but the own identifier.
    fakes.workspace.frontmost = "A";
    run(ActionKind::switchApps());

    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_THAT(history().activationHistory(), ElementsAre("A"));
}

TEST_F(ApplicationHistoryTest, StartRecordsTheFrontApplicationAndRegistersOnce) {
    fakes.workspace.frontmost = "A";
    dispatcher.startTrackingApplications();
    // A second start must neither record B nor register another observer.
    fakes.workspace.frontmost = "B";
    dispatcher.startTrackingApplications();

    EXPECT_THAT(history().activationHistory(), ElementsAre("A"));
    EXPECT_EQ(fakes.workspace.observeCount, 1);
}

TEST_F(ApplicationHistoryTest, WithoutHistoryTheFirstRegularRunningApplicationIsChosen) {
    fakes.workspace.frontmost = "Front";
    dispatcher.startTrackingApplications();
    // The candidates are passed over in order: not a regular application, no identifier, the own
    // identifier, already in front. First.Regular is the first one left, and Second.Regular shows
    // that the search stops there.
    fakes.workspace.running = {{"Menu.Extra", false},   {std::nullopt, true},
                               {kOwnIdentifier, true},  {"Front", true},
                               {"First.Regular", true}, {"Second.Regular", true}};
    fakes.workspace.install("First.Regular");
    fakes.workspace.install("Second.Regular");

    run(ActionKind::switchApps());

    EXPECT_THAT(opened(), ElementsAre(FakeWorkspace::locationOf("First.Regular")));
    EXPECT_THAT(history().activationHistory(), ElementsAre("First.Regular", "Front"));
}

// Having no target is not a failure, so unlike a failed launch it plays no sound.
TEST_F(ApplicationHistoryTest, NothingToSwitchToDoesNothingSilently) {
    fakes.workspace.frontmost = "Front";
    fakes.workspace.running = {{"Front", true}, {"Accessory", false}};
    fakes.workspace.install("Accessory");

    run(ActionKind::switchApps());

    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_EQ(fakes.sound.plays, 0);
}

TEST_F(ApplicationHistoryTest, UninstalledTargetDoesNothingAndStaysInTheHistory) {
    // Would serve as the fallback, but the history already names Gone, and an uninstalled target
    // does not send the search on to the running applications.
    fakes.workspace.install("Running.Regular");
    fakes.workspace.running = {{"Running.Regular", true}};
    history().recordActivation("Gone");
    fakes.workspace.frontmost = "Front";

    run(ActionKind::switchApps());

    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_EQ(fakes.sound.plays, 0);
    // Front was recorded during the switch although tracking was never started; Gone keeps its
    // place behind it.
    EXPECT_THAT(history().activationHistory(), ElementsAre("Front", "Gone"));
}

TEST_F(ApplicationHistoryTest, TargetThatFailsToLaunchPlaysTheSoundAndIsNoSwitch) {
    fakes.workspace.install("Broken");
    fakes.workspace.failingLaunches.insert(FakeWorkspace::locationOf("Broken"));
    history().recordActivation("Broken");
    fakes.workspace.frontmost = "Front";

    run(ActionKind::switchApps());

    EXPECT_EQ(fakes.sound.plays, 1);
    // Front is recorded even though the launch fails. A successful switch would have put Broken
    // first.
    EXPECT_THAT(history().activationHistory(), ElementsAre("Front", "Broken"))
        << "not recorded as a switch from Front to Broken";
}

}  // namespace
}  // namespace quorelle::test
