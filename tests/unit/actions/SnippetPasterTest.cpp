/*
 * Checks how a text snippet is pasted: the clipboard contents are saved and replaced by the
 * snippet, the paste keys are posted, and 800 ms later the saved contents come back unless someone
 * else has written meanwhile. The restore waits on the queue, so a test has to move time with
 * advance before it can see it. The fakes show the current contents, the posted keys and a count
 * of writes, which tells an untouched pasteboard from one rewritten with equal contents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatcherFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

PasteboardItem plainText(const std::string& text) {
    return PasteboardItem{{{kPlainTextType, text}}};
}

// Two items, the second with three types, so a restore that kept only the first item or only the
// text would fail. The explicit length 10 keeps the zero byte and the byte after it; without it
// the string would end after 8 bytes.
const std::vector<PasteboardItem> kImageAndRichText{
    PasteboardItem{{{"image/png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10)}}},
    PasteboardItem{{{"text/rtf", "{\\rtf1 Hi}"}, {"text/html", "<b>Hi</b>"}, {"text/plain", "Hi"}}},
};

class SnippetPasterTest : public DispatcherFixture {};

TEST_F(SnippetPasterTest, PastesWithCommandVAndRestoresEveryItemAndTypeAfter800Ms) {
    fakes.pasteboard.contents = kImageAndRichText;

    run(ActionKind::textSnippet("Kind regards,\nAda"));

    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("Kind regards,\nAda")));
    EXPECT_THAT(fakes.keys.events, ElementsAre(PostedEvent(KeyEvent{9, true, kCommandFlag}),
                                               PostedEvent(KeyEvent{9, false, kCommandFlag})));
    // The two steps bracket the deadline: at 0.799 s the snippet is still there, at 0.8 s the old
    // contents are back.
    advance(0.799);
    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("Kind regards,\nAda")));
    advance(0.001);
    EXPECT_EQ(fakes.pasteboard.contents, kImageAndRichText);
}

// Terminals give Ctrl+V to the program inside; xterm pastes the primary selection.
TEST_F(SnippetPasterTest, PastesWithTheKeysOfTheFrontApplicationsKind) {
    const struct {
        ApplicationKind kind;
        KeyEvent keyDown;
        // Whether the primary selection receives the snippet as well; the clipboard receives it in
        // each of the three cases.
        bool setsPrimarySelection;
    } cases[] = {
        {ApplicationKind::ordinary, {9, true, kCommandFlag}, false},
        {ApplicationKind::terminal, {9, true, kControlFlag | kShiftFlag}, false},
        {ApplicationKind::xtermStyleTerminal, {114, true, kShiftFlag}, true},
    };
    for (const auto& [kind, keyDown, setsPrimarySelection] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        fakes.keys.events.clear();
        // Both selections are set anew for each kind, and the advance at the end of the loop lets
        // the pending restore run, so no case inherits contents or a timer from the one before.
        fakes.pasteboard.contents = {plainText("clipboard before")};
        fakes.primarySelection.contents = {plainText("selection before")};
        fakes.workspace.frontmostKind = kind;

        run(ActionKind::textSnippet("snippet"));

        // The key up must repeat the key code and flags of the key down.
        const KeyEvent keyUp{keyDown.keyCode, false, keyDown.flags};
        EXPECT_THAT(fakes.keys.events, ElementsAre(PostedEvent(keyDown), PostedEvent(keyUp)));
        EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("snippet")));
        EXPECT_THAT(fakes.primarySelection.contents,
                    ElementsAre(plainText(setsPrimarySelection ? "snippet" : "selection before")));
        advance(0.8);
        EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("clipboard before")));
        EXPECT_THAT(fakes.primarySelection.contents, ElementsAre(plainText("selection before")));
    }
}

// Selecting text anywhere writes the primary selection: a selection made meanwhile is kept.
TEST_F(SnippetPasterTest, EachSelectionIsRestoredOnlyIfItStillHoldsTheSnippet) {
    fakes.workspace.frontmostKind = ApplicationKind::xtermStyleTerminal;
    fakes.pasteboard.contents = {plainText("clipboard before")};
    fakes.primarySelection.contents = {plainText("selection before")};

    run(ActionKind::textSnippet("snippet"));
    // Only the primary selection changes hands before the restore. The clipboard still holds the
    // snippet and is restored, so the two are judged separately.
    fakes.primarySelection.copyByUser({plainText("selected meanwhile")});
    advance(0.8);

    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("clipboard before")));
    EXPECT_THAT(fakes.primarySelection.contents, ElementsAre(plainText("selected meanwhile")));
}

TEST_F(SnippetPasterTest, CopyByTheUserMeanwhileWinsOverTheSavedContents) {
    fakes.pasteboard.contents = {plainText("saved")};

    run(ActionKind::textSnippet("snippet"));
    advance(0.4);
    fakes.pasteboard.copyByUser({plainText("copied by the user")});
    // Moves to 1.4 s, well past the restore due at 0.8 s, which must find the user's copy and
    // leave it alone.
    advance(1);

    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("copied by the user")));
}

TEST_F(SnippetPasterTest, TwoPastesWithin800MsRestoreTheUserContentOnce800MsAfterTheSecond) {
    fakes.pasteboard.contents = {plainText("original")};

    run(ActionKind::textSnippet("first"));
    advance(0.3);
    // The second paste moves the deadline: it comes at 0.3 s, so the restore is due at 1.1 s and
    // no longer at 0.8 s. What it brings back is "original", not the first snippet that was on the
    // pasteboard at that moment.
    run(ActionKind::textSnippet("second"));
    // Comparing the count catches a restore at 0.8 s that was followed by writing the snippet
    // again, which the contents alone would not show.
    const std::int64_t countAfterSecondPaste = fakes.pasteboard.count;
    advance(0.799);
    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("second")));
    EXPECT_EQ(fakes.pasteboard.count, countAfterSecondPaste) << "nothing written in between";
    advance(0.001);
    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("original")));

    const std::int64_t countAfterRestore = fakes.pasteboard.count;
    // A timer left over from the first paste would write a second time during these five seconds.
    advance(5);
    EXPECT_EQ(fakes.pasteboard.count, countAfterRestore) << "restored only once";
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

TEST_F(SnippetPasterTest, CopyByAnotherProgramAroundTwoQuickPastesIsNeverOverwritten) {
    const struct {
        const char* when;
        bool beforeSecondPaste;
    } cases[] = {
        {"between the pastes", true},
        {"after the second paste", false},
    };
    for (const auto& [when, beforeSecondPaste] : cases) {
        fakes.pasteboard.contents = {plainText("original")};

        run(ActionKind::textSnippet("first"));
        advance(0.2);
        if (beforeSecondPaste) {
            // Copied at 0.2 s, before the second paste at 0.3 s. That paste must drop "original"
            // and save this copy instead, because its restore then brings the copy back.
            fakes.pasteboard.copyByUser({plainText("copied by the user")});
        }
        advance(0.1);
        run(ActionKind::textSnippet("second"));
        advance(0.2);
        if (!beforeSecondPaste) {
            // Copied at 0.5 s, while the second snippet waits for its restore at 1.1 s. The
            // restore must notice the foreign contents and write nothing.
            fakes.pasteboard.copyByUser({plainText("copied by the user")});
        }
        advance(2);

        EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("copied by the user")))
            << when;
    }
}

TEST_F(SnippetPasterTest, PasteAfterTheRestoreHasRunSavesTheContentsAfresh) {
    fakes.pasteboard.contents = {plainText("original")};
    run(ActionKind::textSnippet("first"));
    // Lets the first restore finish. If the saved contents outlived it, the second paste would
    // bring back "original" in place of the later copy.
    advance(0.8);
    fakes.pasteboard.copyByUser({plainText("copied later")});

    run(ActionKind::textSnippet("second"));
    advance(0.8);

    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("copied later")));
}

TEST_F(SnippetPasterTest, EmptyPasteboardIsEmptyAgainAfterwards) {
    // A lone line break is still a snippet and gets pasted; only a string of length zero is
    // refused. The restore has no items to put back and must leave the pasteboard empty, not
    // holding the snippet.
    run(ActionKind::textSnippet("\n"));
    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("\n")));

    advance(0.8);
    EXPECT_THAT(fakes.pasteboard.contents, IsEmpty());
}

TEST_F(SnippetPasterTest, EmptySnippetOnlyPlaysTheSound) {
    fakes.pasteboard.contents = {plainText("kept")};

    run(ActionKind::textSnippet(""));

    EXPECT_EQ(fakes.sound.plays, 1);
    // Setting contents directly does not count as a write, so 0 shows that the action wrote
    // nothing, not even a snippet that was taken back again.
    EXPECT_EQ(fakes.pasteboard.count, 0);
    EXPECT_THAT(fakes.keys.events, IsEmpty());
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

TEST_F(SnippetPasterTest, WithoutTrustThePasteboardIsNotTouched) {
    fakes.pasteboard.contents = {plainText("kept")};
    // Trust has to be checked before the pasteboard is written: otherwise the user's contents
    // would be replaced although no paste keys can follow.
    fakes.trust.trusted = false;

    run(ActionKind::textSnippet("snippet"));

    EXPECT_EQ(fakes.trust.prompts, 1);
    EXPECT_EQ(fakes.sound.plays, 1);
    EXPECT_EQ(fakes.pasteboard.count, 0);
    EXPECT_THAT(fakes.pasteboard.contents, ElementsAre(plainText("kept")));
    EXPECT_THAT(fakes.keys.events, IsEmpty());
    // With nothing saved there is nothing to restore, so no timer may remain.
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

}  // namespace
}  // namespace quorelle::test
