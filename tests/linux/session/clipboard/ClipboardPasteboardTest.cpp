/*
 * Tests ClipboardPasteboard on a real X server, where xclip or a ClipboardOwner plays the other
 * program that copies or pastes. Changes reach this process through its event loop, so the helpers
 * that cause one wait in the loop until it has arrived. A copy by another program follows a fixed
 * order: flush older changes, note the change count, copy, wait for the count to move. The snippet
 * tests put the real clipboard under SnippetPaster and advance a virtual clock to bring on the
 * restore, while xclip runs in real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ClipboardOwner.h"
#include "ClipboardPasteboard.h"
#include "quorelle/actions/KeyboardActions.h"
#include "quorelle/actions/SnippetPaster.h"
#include "support/FakeActionPorts.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"

namespace quorelle {

// GoogleTest finds PrintTo by argument-dependent lookup, which is why it stands in quorelle and
// not in the unnamed namespace below.
void PrintTo(const PasteboardItem& item, std::ostream* stream) {
    *stream << testing::PrintToString(item.representations);
}

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Representations = std::vector<std::pair<std::string, std::string>>;

constexpr int kProgramTimeoutMilliseconds = 10000;

struct ProgramResult {
    // What a run that timed out or crashed leaves here, so that a check for exit code 0 fails on
    // it.
    int exitCode = -1;
    std::string output;
};

// Runs xclip while the event loop keeps going: a program that reads the clipboard this process
// holds waits for this process to answer.
ProgramResult runXclip(const QStringList& arguments, const std::string& input = {}) {
    QProcess xclip;
    xclip.setStandardErrorFile(QProcess::nullDevice());
    // xclip -i stays in the background serving its copy; it must not hold our pipes open.
    const bool copies = arguments.contains(QStringLiteral("-i"));
    if (copies) {
        xclip.setStandardOutputFile(QProcess::nullDevice());
    }
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    // With the loop as context the timer dies with it, and a timeout that comes due after an
    // earlier finish calls nothing.
    QTimer::singleShot(kProgramTimeoutMilliseconds, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), arguments);
    // QProcess buffers the input and sends it while the loop runs; the channel closes once all is
    // written. xclip -i reads up to that end of input, so without the close it would never take
    // the selection.
    xclip.write(input.data(), static_cast<qint64>(input.size()));
    xclip.closeWriteChannel();
    loop.exec();
    // After a timeout the program is still running here. The result is then the default one with
    // exit code -1, and the QProcess destructor kills the program.
    if (xclip.state() != QProcess::NotRunning || xclip.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {xclip.exitCode(), copies ? std::string() : xclip.readAllStandardOutput().toStdString()};
}

// What an application that pastes gets for `type`. Reading it also proves that this process
// has handled every clipboard event the X server sent before.
ProgramResult pastedByAnotherProgram(const QString& type) {
    return runXclip({"-selection", "clipboard", "-o", "-t", type});
}

// Returns once Qt has handled the change of the primary selection.
void selectByAnotherProgram(const std::string& text) {
    // The connection ends with this object, also when an assertion returns early, so a later
    // selection change cannot write to the flag of a finished call.
    QObject receiver;
    bool selectionChanged = false;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, &receiver,
                     [&selectionChanged] { selectionChanged = true; });
    ASSERT_EQ(runXclip({"-selection", "primary", "-i"}, text).exitCode, 0);
    ASSERT_TRUE(QTest::qWaitFor([&selectionChanged] { return selectionChanged; }));
}

std::string pngImage() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

// The German letters lie outside ASCII and the check mark outside Latin-1, so text that went
// through either would come back changed.
const std::string kUtf8Text = "Grüße, ✓";

// A snippet paste through the given selections, with fakes for everything else, in virtual
// time.
struct SnippetPasteOnTheDesktop {
    SnippetPasteOnTheDesktop(Pasteboard& clipboard, Pasteboard& selection)
        : paster({clipboard, selection, fakes.workspace, fakes.trust, fakes.sound}, keyboard,
                 queue) {}

    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    test::FakeActionPorts fakes;
    KeyboardActions keyboard{
        {fakes.keys, fakes.inputSources, fakes.hotKeys, fakes.workspace, fakes.trust, fakes.sound},
        {}};
    // Last, because members are built in the order of their declaration and the constructor hands
    // this one the keyboard, the queue and the fakes.
    SnippetPaster paster;
};

class ClipboardPasteboardTest : public testing::Test {
  protected:
    // Returns once this process has seen the copy, which moves the change count.
    void copyByAnotherProgram(const QString& type, const std::string& data) {
        settleEarlierChanges();
        // Read before xclip starts: runXclip runs the event loop, so the copy may already be
        // counted when it returns.
        const std::int64_t before = pasteboard.changeCount();
        ASSERT_EQ(runXclip({"-selection", "clipboard", "-t", type, "-i"}, data).exitCode, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pasteboard.changeCount() != before; }))
            << qPrintable(type);
    }

    // Returns once this process has seen that the owner took the clipboard.
    void takeClipboard(test::ClipboardOwner& owner, std::vector<test::OfferedTarget> targets,
                       bool answersTargets = true) {
        settleEarlierChanges();
        const std::int64_t before = pasteboard.changeCount();
        ASSERT_EQ(owner.take(std::move(targets), answersTargets), QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return pasteboard.changeCount() != before; }));
    }

    // The X server tells this process of every change in order, so once the selection made
    // now has arrived, so has every earlier clipboard change (an owner of an earlier test that
    // went away): none of them can pass for the change a test waits for.
    void settleEarlierChanges() { selectByAnotherProgram("settled"); }

    test::RecordingLogger logger;
    ClipboardPasteboard pasteboard{logger, QClipboard::Clipboard};
};

// Takes a snapshot of three formats, replaces the clipboard with a snippet and writes the snapshot
// back. The snippet in between matters: it shows that the formats read at the end come from the
// snapshot and not from the data set at the start.
TEST_F(ClipboardPasteboardTest, SnapshotKeepsEveryFormatAndTheRestoreOffersEachOneAgain) {
    const Representations copied = {{"text/plain", kUtf8Text},
                                    {"text/html", "<p><b>" + kUtf8Text + "</b></p>"},
                                    {"image/png", pngImage()}};
    auto* data = new QMimeData;
    for (const auto& [type, bytes] : copied) {
        data->setData(QString::fromStdString(type), QByteArray::fromStdString(bytes));
    }
    // The clipboard takes ownership of the QMimeData, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(data);

    const std::vector<PasteboardItem> snapshot = pasteboard.items();
    ASSERT_THAT(snapshot,
                ElementsAre(Field(&PasteboardItem::representations, ElementsAreArray(copied))));

    pasteboard.clear();
    pasteboard.setPlainText("snippet");
    ASSERT_EQ(pastedByAnotherProgram("text/plain").output, "snippet");
    pasteboard.clear();
    pasteboard.writeItems(snapshot);

    for (const auto& [type, bytes] : copied) {
        EXPECT_EQ(pastedByAnotherProgram(QString::fromStdString(type)).output, bytes) << type;
    }
}

TEST_F(ClipboardPasteboardTest, ItemsAreWhatAnotherProgramCopied) {
    // listedAs is the name under which items() gives the copied target: UTF8_STRING, an X11 name,
    // has to come out as text/plain, the two MIME types unchanged.
    const struct {
        const char* type;
        std::string data;
        const char* listedAs;
    } copies[] = {
        {"UTF8_STRING", kUtf8Text, "text/plain"},
        {"text/html", "<i>" + kUtf8Text + "</i>", "text/html"},
        {"image/png", pngImage(), "image/png"},
    };

    for (const auto& [type, data, listedAs] : copies) {
        copyByAnotherProgram(type, data);

        EXPECT_THAT(
            pasteboard.items(),
            ElementsAre(Field(&PasteboardItem::representations,
                              ElementsAre(std::pair<std::string, std::string>(listedAs, data)))))
            << type;
    }
}

TEST_F(ClipboardPasteboardTest, ItemsKeepTheContentFormatsOfAnotherProgramsClipboard) {
    // Targets without data are never answered: asking for one would run out the time.
    const auto silent = [](const char* target) { return test::OfferedTarget{target, {}}; };
    // The first owner offers text twice, and the data "wrong" would show if the pasteboard took
    // text/plain;charset=utf-8 over UTF8_STRING. The second has the four Latin-1 bytes G, r, 0xFC
    // and 0xDF, which must become the six UTF-8 bytes of "Grüß". The third returns no bytes for
    // text/html, and the format is left out rather than kept empty.
    const struct {
        const char* owner;
        std::vector<test::OfferedTarget> offered;
        Representations expected;
    } owners[] = {
        {"a GTK program",
         {silent("TIMESTAMP"),
          silent("MULTIPLE"),
          silent("SAVE_TARGETS"),
          {"UTF8_STRING", kUtf8Text},
          silent("COMPOUND_TEXT"),
          silent("TEXT"),
          silent("STRING"),
          {"text/plain;charset=utf-8", "wrong"},
          {"text/html", "<b>bold</b>"},
          silent("application/x-qt-image"),
          {"image/png", pngImage()}},
         {{"text/plain", kUtf8Text}, {"text/html", "<b>bold</b>"}, {"image/png", pngImage()}}},
        {"a program with Latin-1 text only", {{"STRING", "Gr\xfc\xdf"}}, {{"text/plain", "Grüß"}}},
        {"a program that cannot produce a format",
         {{"text/html", ""}, {"UTF8_STRING", "only this"}},
         {{"text/plain", "only this"}}},
    };

    for (const auto& [owner, offered, expected] : owners) {
        test::ClipboardOwner clipboardOwner;
        takeClipboard(clipboardOwner, offered);

        EXPECT_THAT(pasteboard.items(), ElementsAre(Field(&PasteboardItem::representations,
                                                          ElementsAreArray(expected))))
            << owner;
    }
    // A target that was asked for and not answered would have been logged, as the test of the
    // silent owners shows.
    EXPECT_THAT(logger.messages(), IsEmpty());
}

TEST_F(ClipboardPasteboardTest, LargeCopyComesInPiecesAndIsKeptWhole) {
    std::string large(200 * 1024, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        // Index 1 gives 7919 >> 3 = 989, of which the low byte 221 is kept, and index 2 gives 187.
        // Neighbouring bytes therefore differ, and a byte lost or doubled where pieces meet
        // changes what follows.
        large[i] = static_cast<char>((i * 7919) >> 3);
    }
    test::ClipboardOwner owner;
    // 200 KiB in pieces of 64 KiB make four pieces: three full ones and a last one of 8 KiB.
    takeClipboard(owner, {{"image/png", large, 64 * 1024}});

    const std::vector<PasteboardItem> items = pasteboard.items();

    ASSERT_EQ(items.size(), 1U);
    ASSERT_EQ(items[0].representations.size(), 1U);
    EXPECT_EQ(items[0].representations[0].first, "image/png");
    // Compared inside EXPECT_TRUE, so that a failure does not print 200 KiB twice.
    EXPECT_TRUE(items[0].representations[0].second == large) << "the data differ";
}

// A program that hangs holding the clipboard: the snippet is pasted without waiting for it,
// and what it did not give in time is not restored.
TEST_F(ClipboardPasteboardTest, OwnerThatDoesNotAnswerHoldsThePasteUpOnlyBriefly) {
    // The second owner gives its text, then hangs on text/html. Its image has data and would be
    // served, yet counts as lost: after one target that gets no answer the rest are not asked for.
    const struct {
        const char* owner;
        bool answersTargets;
        std::vector<test::OfferedTarget> offered;
        Representations restored;
        std::vector<const char*> lost;
    } owners[] = {
        {"silent from the start", false, {{"UTF8_STRING", "lost"}}, {}, {"UTF8_STRING"}},
        {"silent after the text",
         true,
         {{"UTF8_STRING", "kept"}, {"text/html", std::nullopt}, {"image/png", "never asked"}},
         {{"UTF8_STRING", "kept"}},
         {"text/html", "image/png"}},
    };
    test::FakePasteboard selection;
    SnippetPasteOnTheDesktop paste(pasteboard, selection);

    for (const auto& [owner, answersTargets, offered, restored, lost] : owners) {
        test::ClipboardOwner clipboardOwner;
        takeClipboard(clipboardOwner, offered, answersTargets);
        const std::size_t loggedBefore = logger.messages().size();

        const auto start = std::chrono::steady_clock::now();
        paste.paster.pasteTextSnippet("snippet");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2 * ClipboardPasteboard::kReadTimeLimit)
            << owner;
        EXPECT_EQ(pastedByAnotherProgram("UTF8_STRING").output, "snippet") << owner;

        paste.queue.advance(SnippetPaster::kRestoreDelay);
        for (const auto& [type, data] : restored) {
            EXPECT_EQ(pastedByAnotherProgram(QString::fromStdString(type)).output, data) << owner;
        }
        for (const char* type : lost) {
            // For the first owner this also shows that the snippet is taken away when there is
            // nothing to put back: left on the clipboard, it would be read here as UTF8_STRING.
            EXPECT_EQ(pastedByAnotherProgram(type).output, "") << owner << " " << type;
        }
        // The logger collects over both rounds, so only what came after loggedBefore counts:
        // exactly one message for each paste, however many targets were lost.
        const std::vector<std::string> messages = logger.messages();
        EXPECT_THAT(std::vector(messages.begin() + static_cast<std::ptrdiff_t>(loggedBefore),
                                messages.end()),
                    ElementsAre(HasSubstr("clipboard owner did not answer")))
            << owner;
    }
}

// The count has to move inside the write itself, since no event loop runs between the two readings
// of it. The X server's notice of the same write must not count a second time.
TEST_F(ClipboardPasteboardTest, OwnWriteHasMovedTheCountWhenItReturnsAndOnlyThen) {
    const Representations html = {{"text/html", "<b>saved</b>"}};
    const struct {
        const char* write;
        std::function<void()> perform;
    } writes[] = {
        {"setPlainText", [&] { pasteboard.setPlainText("snippet"); }},
        {"writeItems", [&] { pasteboard.writeItems({PasteboardItem{html}}); }},
        {"clear", [&] { pasteboard.clear(); }},
    };

    for (const auto& [write, perform] : writes) {
        const std::int64_t before = pasteboard.changeCount();
        perform();
        const std::int64_t written = pasteboard.changeCount();
        EXPECT_NE(written, before) << write;

        // Read only to run the event loop until that notice has been handled; the output does not
        // matter, and after clear there is none.
        pastedByAnotherProgram("text/plain");
        EXPECT_EQ(pasteboard.changeCount(), written) << write;
    }
}

TEST_F(ClipboardPasteboardTest, CopyByAnotherProgramMovesTheCountButSelectingTextDoesNot) {
    const struct {
        const char* clipboardHolder;
        std::function<void()> takeClipboard;
    } holders[] = {
        {"this process", [&] { pasteboard.setPlainText("snippet"); }},
        {"another program", [&] { copyByAnotherProgram("UTF8_STRING", "copied first"); }},
    };

    for (const auto& [clipboardHolder, takeClipboard] : holders) {
        takeClipboard();
        const std::int64_t before = pasteboard.changeCount();

        selectByAnotherProgram("selected");
        EXPECT_EQ(pasteboard.changeCount(), before) << clipboardHolder;

        // The check is inside the helper, which fails when the copy does not move the count.
        copyByAnotherProgram("UTF8_STRING", "copied");
    }
}

// What xterm's Shift+Insert pastes: kept, written and counted apart from the clipboard.
TEST_F(ClipboardPasteboardTest, PrimarySelectionIsReadWrittenAndCountedOnItsOwn) {
    ClipboardPasteboard selection(logger, QClipboard::Selection);
    copyByAnotherProgram("UTF8_STRING", "copied");
    // After the copy, because copyByAnotherProgram puts "settled" into the primary selection on
    // its way.
    selectByAnotherProgram("selected");

    const auto items = selection.items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_THAT(items[0].representations,
                testing::Contains(std::pair<std::string, std::string>("text/plain", "selected")));

    // From here the selection changes twice, by one own write and one of another program, so its
    // count must end at exactly two more while the clipboard's stays. The reads by xclip in
    // between add nothing to either.
    const std::int64_t clipboardCount = pasteboard.changeCount();
    const std::int64_t selectionCount = selection.changeCount();
    selection.setPlainText("snippet");
    EXPECT_EQ(runXclip({"-selection", "primary", "-o"}).output, "snippet");
    EXPECT_EQ(pastedByAnotherProgram("UTF8_STRING").output, "copied");
    EXPECT_EQ(selection.changeCount(), selectionCount + 1);

    selectByAnotherProgram("selected again");
    EXPECT_EQ(selection.changeCount(), selectionCount + 2);
    EXPECT_EQ(pasteboard.changeCount(), clipboardCount);
}

TEST_F(ClipboardPasteboardTest, ClearedClipboardHasNothingToPasteOrSave) {
    copyByAnotherProgram("UTF8_STRING", "copied");
    ASSERT_THAT(pasteboard.items(), Not(IsEmpty()));

    pasteboard.clear();

    EXPECT_THAT(pasteboard.items(), IsEmpty());
    EXPECT_EQ(pastedByAnotherProgram("UTF8_STRING").output, "");
}

// The paste of a text snippet with the desktop's selections in place of the pasteboards; the
// front application, an xterm as far as the paste knows, is xclip.
TEST_F(ClipboardPasteboardTest, SnippetPasteRestoresBothSelectionsUnlessANewerCopyCameMeanwhile) {
    const std::string html = "<ul><li>" + kUtf8Text + "</li></ul>";
    const struct {
        const char* meanwhile;
        std::function<void()> happen;
        const char* type;
        std::string expectedAfterwards;
        std::string expectedSelection;
    } cases[] = {
        {"nothing", [] {}, "text/html", html, "selected"},
        // The copy selects a text of its own first (see settleEarlierChanges), which wins too.
        {"a newer copy", [&] { copyByAnotherProgram("UTF8_STRING", "newer"); }, "UTF8_STRING",
         "newer", "settled"},
    };
    ClipboardPasteboard selection(logger, QClipboard::Selection);
    SnippetPasteOnTheDesktop paste(pasteboard, selection);
    paste.fakes.workspace.frontmostKind = ApplicationKind::xtermStyleTerminal;

    for (const auto& [meanwhile, happen, type, expectedAfterwards, expectedSelection] : cases) {
        copyByAnotherProgram("text/html", html);
        selectByAnotherProgram("selected");

        paste.paster.pasteTextSnippet(kUtf8Text);
        EXPECT_EQ(pastedByAnotherProgram("UTF8_STRING").output, kUtf8Text) << meanwhile;
        EXPECT_EQ(runXclip({"-selection", "primary", "-o"}).output, kUtf8Text) << meanwhile;
        happen();
        paste.queue.advance(SnippetPaster::kRestoreDelay);

        // Without a newer copy the saved HTML and "selected" are back. With one, "newer" and
        // "settled" outlast the delay, and neither saved content overwrites them.
        EXPECT_EQ(pastedByAnotherProgram(type).output, expectedAfterwards) << meanwhile;
        EXPECT_EQ(runXclip({"-selection", "primary", "-o"}).output, expectedSelection) << meanwhile;
    }
}

}  // namespace
}  // namespace quorelle
