#include "CompositorTestSupport.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <iostream>

#include "DataControlPasteboard.h"
#include "XdgActivationTokens.h"
#include "support/RecordingLogger.h"

namespace quorelle::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

std::unique_ptr<HeadlessCompositor>& theCompositor() {
    static std::unique_ptr<HeadlessCompositor> compositor;
    return compositor;
}

}  // namespace

HeadlessCompositor& compositor() {
    return *theCompositor();
}

void expectLaunchTokenWithoutASurface(WaylandDisplay& display) {
    auto tokens = XdgActivationTokens::create(display);
    ASSERT_NE(tokens, nullptr);
    const std::optional<std::string> token = tokens->beginStartup(
        {"foot", "foot", std::nullopt, "/usr/share/applications/foot.desktop"});
    ASSERT_TRUE(token.has_value());
    EXPECT_FALSE(token->empty());
}

void expectWaylandClipboardKeptAndPutBack(WaylandDisplay& display) {
    RecordingLogger logger;
    auto pasteboard = DataControlPasteboard::create(display, logger);
    ASSERT_NE(pasteboard, nullptr);
    compositor().run(QStringLiteral("wl-copy"), {QStringLiteral("the user's text")});
    ASSERT_TRUE(HeadlessCompositor::waitFor([&] { return !pasteboard->items().empty(); }));

    const std::vector<PasteboardItem> saved = pasteboard->items();
    const std::int64_t before = pasteboard->changeCount();
    pasteboard->clear();
    pasteboard->setPlainText("snippet ✓");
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
    testing::InitGoogleMock(&argc, argv);
    // The adapters' clipboard of XWayland needs a GUI application; it runs offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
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
    theCompositor().reset();
    return status;
}

}  // namespace quorelle::test
