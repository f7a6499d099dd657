/*
 * Drives a UinputKeyPoster through keyboards and a main queue that the test controls, so that
 * waiting, failure and recovery happen without real delays. Keys posted to a new keyboard are held
 * until the settle delay has passed and then written in order; once it has settled they are
 * written at once. A failed creation, a failed write or a close discards keys instead of keeping
 * them for later. Most tests share one fixture, whose scripted keyboards refuse to be created
 * until creationFailure is reset. Nothing held is written until the queue is advanced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cerrno>

#include "ScriptedKeyboards.h"
#include "UinputKeyPoster.h"
#include "UinputVirtualKeyboard.h"
#include "support/ManualClock.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two steps that together make up one settle delay: held keys still wait after the first and are
// due after the second.
constexpr MainQueue::Duration kJustBeforeSettled = UinputKeyPoster::kSettleDelay * 0.9;
constexpr MainQueue::Duration kRestOfTheSettleDelay = UinputKeyPoster::kSettleDelay * 0.1;

// An evdev key event carries 1 for down and 0 for up.
EvdevKeyEvent press(unsigned int code) {
    return {code, 1};
}

EvdevKeyEvent release(unsigned int code) {
    return {code, 0};
}

class UinputKeyPosterTest : public ::testing::Test {
  protected:
    // Two posts that come out as the four events of kPasteWritten: the command flag turns into a
    // left Ctrl held around V.
    void paste() {
        poster_.postKey({kVKeyCode, true, kCommandFlag});
        poster_.postKey({kVKeyCode, false, kCommandFlag});
    }

    // The tests expect this pair to be written as KEY_PLAYPAUSE down and up, with no modifier
    // around it.
    void playPause() {
        poster_.postMediaKey({16, kMediaKeyDown});
        poster_.postMediaKey({16, kMediaKeyUp});
    }

    // A keyboard that the desktop has had time to notice.
    void settledKeyboard() {
        // Creation fails from the start of each test, so the failure has to be cleared before a
        // keyboard can be made.
        keyboards_.creationFailure.reset();
        ASSERT_TRUE(poster_.ensureKeyboard());
        queue_.advance(UinputKeyPoster::kSettleDelay);
    }

    // The order of these members matters: the queue needs the clock, and the poster needs the
    // queue, the logger and the keyboards. Members are destroyed in reverse, so the poster goes
    // while all of them still exist.
    test::ManualClock clock_;
    test::ManualMainQueue queue_{clock_};
    test::RecordingLogger logger_;
    test::ScriptedKeyboards keyboards_;
    UinputKeyPoster poster_{queue_, logger_, keyboards_.creator()};
};

// Ctrl goes down before V and comes up after it; otherwise applications would see a plain V.
const std::vector<EvdevKeyEvent> kPasteWritten = {press(KEY_LEFTCTRL), press(KEY_V), release(KEY_V),
                                                  release(KEY_LEFTCTRL)};

TEST_F(UinputKeyPosterTest, AccessGrantedLaterWorksFromTheNextActionAfterTheDesktopSettles) {
    paste();
    EXPECT_FALSE(poster_.ensureKeyboard());
    EXPECT_THAT(keyboards_.written, IsEmpty());

    // Only the failure is lifted here. The next post has to try again by itself, with no call that
    // tells the poster access was granted.
    keyboards_.creationFailure.reset();
    paste();
    queue_.advance(kJustBeforeSettled);
    EXPECT_THAT(keyboards_.written, IsEmpty()) << "written before the desktop noticed the device";
    // Posted at nine tenths of the delay, these keys join the queue behind the paste and do not
    // start the delay anew.
    playPause();
    queue_.advance(kRestOfTheSettleDelay);

    // One paste, not two: the one posted while creation failed was discarded, not held for the
    // keyboard that came later.
    std::vector<EvdevKeyEvent> expected = kPasteWritten;
    expected.insert(expected.end(), {press(KEY_PLAYPAUSE), release(KEY_PLAYPAUSE)});
    EXPECT_EQ(keyboards_.written, expected);
    EXPECT_EQ(keyboards_.liveKeyboards, 1);
}

// A key combination names evdev keys itself: they go out unchanged, in order with the rest.
TEST_F(UinputKeyPosterTest, EvdevKeysAreWrittenAsTheyComeAndHeldWithTheOthers) {
    keyboards_.creationFailure.reset();
    paste();
    for (const EvdevKeyEvent& event :
         {press(KEY_LEFTMETA), press(KEY_PAGEUP), release(KEY_PAGEUP), release(KEY_LEFTMETA)}) {
        poster_.postEvdevKey(event);
    }
    queue_.advance(UinputKeyPoster::kSettleDelay);

    std::vector<EvdevKeyEvent> expected = kPasteWritten;
    expected.insert(expected.end(), {press(KEY_LEFTMETA), press(KEY_PAGEUP), release(KEY_PAGEUP),
                                     release(KEY_LEFTMETA)});
    EXPECT_EQ(keyboards_.written, expected);
}

TEST_F(UinputKeyPosterTest, SettledKeyboardWritesAtOnceAndIsKept) {
    settledKeyboard();

    paste();
    // Asking for a keyboard while one is live must keep it, since a replacement would have to
    // settle again and hold the second paste.
    poster_.ensureKeyboard();
    paste();

    // Two pastes of four events make eight, written without advancing the queue any further.
    EXPECT_EQ(keyboards_.written.size(), 2 * kPasteWritten.size());
    EXPECT_EQ(keyboards_.creations, 1);
    EXPECT_EQ(queue_.scheduledCount(), 0u);
}

TEST_F(UinputKeyPosterTest, FailedWriteDropsTheKeyboardAndTheNextUseMakesANewOne) {
    settledKeyboard();

    // The write fails inside postKey itself, and the keyboard is already gone when that call
    // returns.
    keyboards_.writeError = EIO;
    poster_.postKey({kVKeyCode, true, kCommandFlag});
    EXPECT_EQ(keyboards_.liveKeyboards, 0);

    keyboards_.writeError = 0;
    playPause();
    // One creation came from settledKeyboard, the second from the first media key after the
    // failure.
    EXPECT_EQ(keyboards_.creations, 2);
    EXPECT_THAT(keyboards_.written, IsEmpty()) << "a new keyboard settles too";
    queue_.advance(UinputKeyPoster::kSettleDelay);
    EXPECT_THAT(keyboards_.written, ElementsAre(press(KEY_PLAYPAUSE), release(KEY_PLAYPAUSE)));
}

TEST_F(UinputKeyPosterTest, WriteFailureOfHeldKeysDropsTheRestOfThem) {
    keyboards_.creationFailure.reset();
    paste();
    keyboards_.writeError = EIO;
    // The held paste is written only now, so this is where the error strikes. Any of its events
    // kept for later would show up ahead of play/pause below.
    queue_.advance(UinputKeyPoster::kSettleDelay);
    keyboards_.writeError = 0;
    playPause();
    queue_.advance(UinputKeyPoster::kSettleDelay);

    EXPECT_THAT(keyboards_.written, ElementsAre(press(KEY_PLAYPAUSE), release(KEY_PLAYPAUSE)));
    EXPECT_EQ(keyboards_.creations, 2);
}

// A failure is worth one line however many keys it swallows; the next one after a recovery is
// worth another.
TEST_F(UinputKeyPosterTest, EachFailureStreakAndEachRecoveryIsLoggedOnce) {
    // Five attempts fail here, two posts for each action and one direct request, yet they share a
    // single error line.
    paste();
    poster_.ensureKeyboard();
    playPause();

    keyboards_.creationFailure.reset();
    paste();
    queue_.advance(UinputKeyPoster::kSettleDelay);

    keyboards_.writeError = EIO;
    // The failed write starts the streak and the refused creations after it belong to it, so this
    // text must not appear in the log.
    keyboards_.creationFailure = "Cannot create a virtual keyboard: module gone";
    paste();
    playPause();
    poster_.ensureKeyboard();

    keyboards_.creationFailure.reset();
    keyboards_.writeError = 0;
    // The queue is not advanced after this paste: a recovery is logged without waiting for the
    // keyboard to settle.
    paste();

    const std::vector<test::LogLine> lines = logger_.lines();
    // Error, recovery, error, recovery.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(logger_.messages());
    EXPECT_EQ(lines[0].level, LogLevel::error);
    EXPECT_THAT(lines[0].message, HasSubstr("Cannot create a virtual keyboard: denied"));
    EXPECT_EQ(lines[1].level, LogLevel::info);
    EXPECT_EQ(lines[2].level, LogLevel::error);
    EXPECT_THAT(lines[2].message, HasSubstr("Input/output error"));
    EXPECT_EQ(lines[3], lines[1]);
}

TEST_F(UinputKeyPosterTest, KeyboardGoneBeforeItSettledLeavesNothingScheduled) {
    {
        // A poster of its own, so that it can be destroyed while its key still waits. A callback
        // left in the queue would run on a destroyed object.
        UinputKeyPoster poster{queue_, logger_, keyboards_.creator()};
        keyboards_.creationFailure.reset();
        poster.postKey({kVKeyCode, true, kCommandFlag});
    }
    EXPECT_EQ(queue_.scheduledCount(), 0u);
    queue_.advance(UinputKeyPoster::kSettleDelay);
    EXPECT_THAT(keyboards_.written, IsEmpty());
}

// While another user is in front the keyboard is closed: the release of a key held down before
// (the app switcher lets go of Alt 30 s later) neither reopens it nor counts as a failure.
TEST_F(UinputKeyPosterTest, ClosedPosterHoldsNoKeyboardUntilOpenedAgain) {
    settledKeyboard();

    poster_.close();
    EXPECT_EQ(keyboards_.liveKeyboards, 0);
    poster_.postKey({kTabKeyCode, false, std::nullopt});
    // Creation would succeed here; the closed state alone makes this false.
    EXPECT_FALSE(poster_.ensureKeyboard());
    EXPECT_EQ(keyboards_.creations, 1);

    poster_.open();
    EXPECT_EQ(keyboards_.creations, 2) << "made at once, before the first key";
    queue_.advance(UinputKeyPoster::kSettleDelay);
    paste();
    // Exactly one paste: the Tab release posted while closed was discarded, not held until the
    // poster opened again.
    EXPECT_EQ(keyboards_.written, kPasteWritten);
    EXPECT_THAT(logger_.lines(), IsEmpty());
}

// Keys that waited for a new keyboard belong to the session that sent them.
TEST_F(UinputKeyPosterTest, KeysWaitingForANewKeyboardAreDroppedWhenItCloses) {
    keyboards_.creationFailure.reset();
    paste();
    poster_.close();
    // Closing also cancels the pending wait, so it cannot fire for the keyboard that open() makes.
    EXPECT_EQ(queue_.scheduledCount(), 0u);

    poster_.open();
    queue_.advance(UinputKeyPoster::kSettleDelay);
    EXPECT_THAT(keyboards_.written, IsEmpty());
    EXPECT_EQ(keyboards_.liveKeyboards, 1);
}

// Uses the real creation code on a path that does not exist, so the test needs no access to
// uinput. Three attempts give one line.
TEST(UinputKeyPosterOnANodeTest, MissingNodeIsLoggedOnceWithItsPath) {
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    test::RecordingLogger logger;
    UinputKeyPoster poster{queue, logger,
                           [] { return UinputVirtualKeyboard::create("/nonexistent/uinput"); }};

    poster.postKey({kVKeyCode, true, kCommandFlag});
    poster.postMediaKey({16, kMediaKeyDown});
    EXPECT_FALSE(poster.ensureKeyboard());

    EXPECT_THAT(logger.messages(), ElementsAre(HasSubstr("/nonexistent/uinput")));
}

}  // namespace
}  // namespace quorelle
