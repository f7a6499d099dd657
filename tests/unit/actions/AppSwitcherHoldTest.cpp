/*
 * Checks how long Command stays down once the application switcher has been opened. Opening posts
 * Command down and a Tab press, and Command is then held until a touch, an activated application
 * or the time limit lets it up. The tests compare the recorded events in order and move virtual
 * time by hand, which pins down the moment of release.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatcherFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const PostedEvent kCommandDown = KeyEvent{55, true, kCommandFlag};
const PostedEvent kTabDown = KeyEvent{48, true, kCommandFlag};
const PostedEvent kTabUp = KeyEvent{48, false, kCommandFlag};
// Carries no flags value, unlike the three events above, which all carry the Command flag.
const PostedEvent kCommandRelease = KeyEvent{55, false, std::nullopt};

class AppSwitcherHoldTest : public DispatcherFixture {
  protected:
    void openSwitcher() { run(ActionKind::showAppSwitcher()); }

  public:
    // Public because a test below takes the address of both methods through the fixture's name,
    // which C++ does not allow a derived test class for protected members.
    void touchBegins() { dispatcher.touchBegan(); }
    void anotherApplicationComesToTheFront() { fakes.workspace.activate("org.example.Chosen"); }
};

TEST_F(AppSwitcherHoldTest, CommandComesUpThirtySecondsAfterTheSwitcherOpenedAtTheLatest) {
    openSwitcher();
    EXPECT_THAT(fakes.keys.events, ElementsAre(kCommandDown, kTabDown, kTabUp));

    advance(10);
    openSwitcher();
    EXPECT_THAT(fakes.keys.events, ElementsAre(kCommandDown, kTabDown, kTabUp, kTabDown, kTabUp))
        << "a second press only moves the selection on";
    // Now 29.999 seconds after the first press. The second press at 10 seconds has not restarted
    // the limit, so the last millisecond below is enough to release Command.
    advance(19.999);
    EXPECT_TRUE(dispatcher.appSwitcher().isHeld());

    advance(0.001);
    EXPECT_THAT(fakes.keys.events,
                ElementsAre(kCommandDown, kTabDown, kTabUp, kTabDown, kTabUp, kCommandRelease));
    advance(60);
    EXPECT_EQ(fakes.keys.events.size(), 6u) << "released once";

    // After the release the next press starts over with Command down; the first six events are
    // skipped in the comparison.
    openSwitcher();
    EXPECT_THAT(std::vector(fakes.keys.events.begin() + 6, fakes.keys.events.end()),
                ElementsAre(kCommandDown, kTabDown, kTabUp));
}

TEST_F(AppSwitcherHoldTest, TheChoiceLetsCommandUpAtOnce) {
    const struct {
        const char* choice;
        void (AppSwitcherHoldTest::*make)();
    } cases[] = {
        {"a touch on the trackpad", &AppSwitcherHoldTest::touchBegins},
        {"another application in front", &AppSwitcherHoldTest::anotherApplicationComesToTheFront},
    };
    for (const auto& [choice, make] : cases) {
        SCOPED_TRACE(choice);
        fakes.keys.events.clear();
        openSwitcher();
        advance(2);

        (this->*make)();
        EXPECT_THAT(fakes.keys.events,
                    ElementsAre(kCommandDown, kTabDown, kTabUp, kCommandRelease));

        (this->*make)();
        advance(30);
        EXPECT_EQ(fakes.keys.events.size(), 4u) << "nothing more to let go of";
        // Letting go also takes the pending time limit off the queue.
        EXPECT_EQ(queue.scheduledCount(), 0u);
    }
}

TEST_F(AppSwitcherHoldTest, TouchesAndActivationsWithoutASwitcherPressNothing) {
    dispatcher.touchBegan();
    openSwitcher();
    dispatcher.touchBegan();
    fakes.keys.events.clear();

    dispatcher.touchBegan();
    fakes.workspace.activate("org.example.Other");

    EXPECT_THAT(fakes.keys.events, IsEmpty());
    EXPECT_EQ(fakes.workspace.observeCount, 1) << "activations are followed from the first press";
}

}  // namespace
}  // namespace quorelle::test
