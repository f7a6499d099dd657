/*
 * Owns the one headless compositor of a test program and checks the clipboard and launching
 * adapters against it with real client programs. runCompositorTests() starts it before the tests
 * and ends it after them; compositor() hands it out in between. The two expect functions work on
 * the caller's Wayland connection and use waitFor() wherever an effect comes from another process.
 */
#include "CompositorTestSupport.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <iostream>
#include <map>

#include "DataControlPasteboard.h"
#include "GioWorkspace.h"
#include "NoActiveApplicationTracker.h"
#include "XdgActivationTokens.h"
#include "support/RecordingLogger.h"

namespace quorelle::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// Returned by reference so that runCompositorTests() can fill and reset the pointer, which is null
// outside that span.
std::unique_ptr<HeadlessCompositor>& theCompositor() {
    static std::unique_ptr<HeadlessCompositor> compositor;
    return compositor;
}

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A desktop entry whose program writes its environment to `environmentFile`. Each entry has a
// program of its own: writing one program again for the next entry could empty it just as the
// program launched for the last entry starts to read it.
QString environmentWritingEntry(const QString& environmentFile,
                                bool takesPartInStartupNotification) {
    const QString script = environmentFile + QStringLiteral(".sh");
    // The environment goes to a ".part" file that is then renamed, so the file under its final
    // name is complete as soon as it exists, and waiting for it to exist is enough.
    writeFile(script, "#!/bin/sh\nenv >\"$1.part\" && mv \"$1.part\" \"$1\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString entry = environmentFile + QStringLiteral(".desktop");
    writeFile(entry,
              "[Desktop Entry]\nType=Application\nName=Environment\nExec=" + script.toUtf8() + " " +
                  environmentFile.toUtf8() +
                  "\nStartupNotify=" + (takesPartInStartupNotification ? "true" : "false") + "\n");
    return entry;
}

// A file that cannot be opened gives an empty map.
std::map<std::string, std::string> environmentIn(const QString& path) {
    QFile file(path);
    std::map<std::string, std::string> variables;
    if (!file.open(QIODevice::ReadOnly)) {
        return variables;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Splits at the first '=' only, so "A=b=c" gives A the value "b=c"; lines without a name
        // before the '=' are skipped.
        if (const qsizetype equals = line.indexOf('='); equals > 0) {
            variables[line.left(equals).toStdString()] = line.mid(equals + 1).toStdString();
        }
    }
    return variables;
}

}  // namespace

// Valid only while runCompositorTests() runs the tests; before and after, there is no object to
// refer to.
HeadlessCompositor& compositor() {
    return *theCompositor();
}

void expectLaunchedProgramsGetAToken(WaylandDisplay& display) {
    auto tokens = XdgActivationTokens::create(display);
    // A failed ASSERT leaves only this function, and the calling test carries on after it.
    ASSERT_NE(tokens, nullptr);
    NoActiveApplicationTracker tracker;
    RecordingLogger logger;
    GioWorkspace workspace(tracker, *tokens, logger);
    QTemporaryDir folder;
    const QString quiet = folder.filePath(QStringLiteral("quiet"));
    const QString announcing = folder.filePath(QStringLiteral("announcing"));

    ASSERT_TRUE(workspace.openApplication(environmentWritingEntry(quiet, false).toStdString()));
    ASSERT_TRUE(workspace.openApplication(environmentWritingEntry(announcing, true).toStdString()));
    ASSERT_TRUE(HeadlessCompositor::waitFor(
        [&] { return QFile::exists(quiet) && QFile::exists(announcing); }));

    std::map<std::string, std::string> environment = environmentIn(quiet);
    // A variable missing from the map reads as an empty string here, so it fails the expectation
    // like an empty one.
    EXPECT_FALSE(environment["XDG_ACTIVATION_TOKEN"].empty()) << "what Qt programs and foot read";
    environment = environmentIn(announcing);
    EXPECT_FALSE(environment["XDG_ACTIVATION_TOKEN"].empty());
    // Two missing variables would be equal as well; the check before this one rules that out.
    EXPECT_EQ(environment["DESKTOP_STARTUP_ID"], environment["XDG_ACTIVATION_TOKEN"])
        << "what GTK reads";
    EXPECT_THAT(logger.lines(), IsEmpty());
}

void expectWaylandClipboardKeptAndPutBack(WaylandDisplay& display) {
    RecordingLogger logger;
    auto pasteboard = DataControlPasteboard::create(display, logger);
    ASSERT_NE(pasteboard, nullptr);
    compositor().run(QStringLiteral("wl-copy"), {QStringLiteral("the user's text")});
    // The text comes from another process by way of the compositor, so it has to arrive before the
    // contents are saved.
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return !pasteboard->items().empty(); }));

    const std::vector<PasteboardItem> saved = pasteboard->items();
    const std::int64_t before = pasteboard->changeCount();
    pasteboard->clear();
    pasteboard->setPlainText("snippet ✓");
    // Taken after both of the test's own changes, so the comparison below shows that a program
    // reading the clipboard does not move the count.
    const std::int64_t expected = pasteboard->changeCount();
    // What a Wayland window pastes now.
    EXPECT_EQ(compositor().run(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")}),
              "snippet ✓");
    EXPECT_EQ(pasteboard->changeCount(), expected);
    pasteboard->clear();
    pasteboard->writeItems(saved);

    EXPECT_EQ(compositor().run(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")}),
              "the user's text");
    EXPECT_GT(expected, before);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_THAT(saved.front().representations,
                Contains(std::pair<std::string, std::string>("text/plain", "the user's text")));
    EXPECT_THAT(logger.lines(), IsEmpty());

    // Somebody else's copy moves the count on.
    const std::int64_t restored = pasteboard->changeCount();
    compositor().run(QStringLiteral("wl-copy"), {QStringLiteral("copied later")});
    EXPECT_TRUE(HeadlessCompositor::waitFor([&] { return pasteboard->changeCount() > restored; }));
}

int runCompositorTests(int argc, char** argv, HeadlessCompositor::Kind kind,
                       const QString& extensionsFolder) {
    // Removes the test framework's own flags from argv before Qt parses what is left.
    testing::InitGoogleMock(&argc, argv);
    // The adapters' clipboard of XWayland needs a GUI application; it runs offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Listing the tests needs no compositor, so it works even on a machine where none can start.
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QElapsedTimer timer;
    timer.start();
    theCompositor() = std::make_unique<HeadlessCompositor>(kind);
    if (const QString failure = theCompositor()->start(extensionsFolder); !failure.isEmpty()) {
        std::cout << "SKIP: the compositor cannot start here: " << failure.toStdString() << '\n';
        theCompositor().reset();
        return 77;
    }
    std::cout << "The compositor took " << timer.elapsed() << " ms to start\n";
    const int status = RUN_ALL_TESTS();
    // Ends the compositor while the application object still exists; left to the static pointer,
    // that would happen only at program exit.
    theCompositor().reset();
    return status;
}

}  // namespace quorelle::test
