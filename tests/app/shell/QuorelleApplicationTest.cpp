#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "HelperSandbox.h"
#include "InotifyFolderWatcher.h"
#include "MainWindow.h"
#include "QuorelleApplication.h"
#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/HelperLock.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/config/SuppressionMarker.h"
#include "quorelle/screens/MainWindowModel.h"
#include "support/ReadFile.h"
#include "support/RefusingPort.h"
#include "support/ScopedEnvironmentVariable.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* kLaunchedPrefix = "Quorelle helper launched with pid ";

QMainWindow* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

QStringList logLines;
// Whether the window was open when each helper launch was logged.
QList<bool> windowOpenAtLaunch;

bool helperLaunchLogged() {
    return std::ranges::any_of(
        logLines, [](const QString& line) { return line.startsWith(kLaunchedPrefix); });
}

void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    logLines.append(message);
    if (message.startsWith(kLaunchedPrefix)) {
        windowOpenAtLaunch.append(mainWindow() && mainWindow()->isVisible());
    }
}

bool helperRuns(const fs::path& sharedFolder) {
    return HelperLock::probe(sharedFolder).result == HelperLockProbe::Result::helperRunning;
}

// The whole application in a sandbox, with the real helper of the build tree.
class QuorelleApplicationTest : public testing::Test {
  protected:
    QuorelleApplicationTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((sandbox.home() / "settings").string()));
        logLines.clear();
        windowOpenAtLaunch.clear();
        previousHandler = qInstallMessageHandler(captureLog);
    }

    ~QuorelleApplicationTest() override {
        qInstallMessageHandler(previousHandler);
        for (const QString& line : logLines) {
            if (line.startsWith(kLaunchedPrefix)) {
                sandbox.killHelper(line.section(' ', -1).toInt());
            }
        }
    }

    // Analytics are off unless a test gives a project key.
    std::unique_ptr<QuorelleApplication> makeApplication(std::string analyticsProjectKey = "") {
        return std::make_unique<QuorelleApplication>(
            sharedFolder,
            ApplicationBuildSettings{
                "1.0", QUrl(QString::fromStdString(noServer.url("/appcast.xml"))),
                (sandbox.home() / "no-framework.so").string(), QUORELLE_TEST_HELPER_PATH,
                (sandbox.home() / "no-shortcuts-tool").string(), sandbox.home() / "no-help.html",
                "https://quorelle.example", "feedback@quorelle.example",
                std::move(analyticsProjectKey),
                QUrl(QString::fromStdString(noServer.url("/batch/"))), "12"});
    }

    // The window's first frame comes first; the rest of the start-up is queued as it is painted,
    // or at once for a minimised window, which has no frame.
    static void waitForWorkAfterFirstFrame() {
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return mainWindow()->isMinimized() || mainWindow()->windowHandle()->isExposed(); },
            10000));
        QCoreApplication::sendPostedEvents();
    }

    // Saves the configuration and waits until the file is read after the save. With the
    // application gone only the helper reads it, and it reads every save.
    bool helperReadsASave() const {
        const fs::path file = sharedFolder / SharedPaths::kConfigurationFileName;
        bool saved = false;
        bool readSinceSaved = false;
        InotifyFolderWatcher watcher;
        const std::error_code watching = watcher.watch(
            sharedFolder,
            {[&](const FolderChange& change) {
                 if (change.name != file.filename()) {
                     return;
                 }
                 if (change.kind == FolderChange::Kind::movedIn) {
                     saved = true;
                 } else if (saved && change.kind == FolderChange::Kind::closedWithoutWrite) {
                     readSinceSaved = true;
                 }
             },
             [](std::error_code) {}});
        return !watching &&
               !writeFileAtomically(file, encodeConfiguration(AppConfiguration::makeDefault())) &&
               QTest::qWaitFor([&] { return readSinceSaved; }, 10000);
    }

    // The events waiting for upload, as the application left them on disk.
    std::string analyticsQueue() const {
        return test::readFile(sharedFolder / "analytics-queue.json");
    }

    test::HelperSandbox sandbox;
    // Where neither the update feed nor the analytics service is served.
    test::RefusingPort noServer;
    fs::path sharedFolder = sandbox.dataHome() / "Quorelle";
    QtMessageHandler previousHandler = nullptr;
};

// A minimised window has no frame to wait for; the helper is launched all the same.
TEST_F(QuorelleApplicationTest, OpenedAtLoginStartsTheHelperAndStaysMinimised) {
    auto application = makeApplication();

    application->start(true);

    QMainWindow* window = mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isMinimized());
    waitForWorkAfterFirstFrame();
    EXPECT_TRUE(QTest::qWaitFor([&] { return helperRuns(sharedFolder); }, 10000));
    EXPECT_EQ(windowOpenAtLaunch.size(), 1) << "a second one would only end at the lock";
}

// Launching the helper, writing the login entry and starting the analytics all cost time that
// the first frame does not need; none of it happens before the window is on screen, and the
// window's first view still reaches the analytics after their start.
TEST_F(QuorelleApplicationTest, WorkTheFirstFrameDoesNotNeedWaitsUntilTheWindowIsPainted) {
    const test::ScopedEnvironmentVariable tracking("DO_NOT_TRACK", std::nullopt);
    auto application = makeApplication("phc_test");

    application->start(false);

    EXPECT_FALSE(helperLaunchLogged());
    EXPECT_FALSE(fs::exists(sandbox.configHome() / "autostart" / "quorelle.desktop"));
    EXPECT_FALSE(fs::exists(sharedFolder / "analytics-queue.json"));
    waitForWorkAfterFirstFrame();
    ASSERT_FALSE(windowOpenAtLaunch.isEmpty()) << logLines.join('\n').toStdString();
    EXPECT_TRUE(windowOpenAtLaunch.front());
    EXPECT_TRUE(fs::exists(sandbox.configHome() / "autostart" / "quorelle.desktop"));
    const std::string queue = analyticsQueue();
    const std::size_t appOpen = queue.find("\"event\":\"App Open\"");
    const std::size_t firstView = queue.find("\"event\":\"Main Screen Viewed\"");
    ASSERT_NE(appOpen, std::string::npos) << queue;
    ASSERT_NE(firstView, std::string::npos) << queue;
    EXPECT_LT(appOpen, firstView);
}

TEST_F(QuorelleApplicationTest, FirstStartOpensAtLoginFromThenOnAndQuittingLeavesTheHelper) {
    auto application = makeApplication();

    application->start(false);

    QMainWindow* window = mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    waitForWorkAfterFirstFrame();
    EXPECT_THAT(test::readFile(sandbox.configHome() / "autostart" / "quorelle.desktop"),
                HasSubstr("--login-item"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return helperRuns(sharedFolder); }, 10000));

    application.reset();

    EXPECT_EQ(mainWindow(), nullptr);
    // A helper that the quit told to end could still finish a read it was in the middle of,
    // but not begin another: one that reads two saves, each made after the read of the one
    // before, goes on.
    EXPECT_TRUE(helperReadsASave());
    EXPECT_TRUE(helperReadsASave());
    EXPECT_TRUE(helperRuns(sharedFolder));
}

// The helper writes its status as it starts; the window has it from that write on, well before
// the watchdog would next look at the lock.
TEST_F(QuorelleApplicationTest, WindowHasTheHelpersStatusAsTheHelperWritesIt) {
    auto application = makeApplication();
    application->start(false);
    auto* window = dynamic_cast<MainWindow*>(mainWindow());
    ASSERT_NE(window, nullptr);

    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->model().helperStatus().has_value(); },
        static_cast<int>(HelperProcessController::kWatchdogInterval.count() * 1000 / 2)));
}

// The marker belongs to an open calibration screen; at start none is open, so a marker found
// then was left by an application that was killed while calibrating.
TEST_F(QuorelleApplicationTest, StartTakesAwayAMarkerLeftByAKilledApplication) {
    ASSERT_FALSE(SuppressionMarker::set(sharedFolder));
    auto application = makeApplication();

    application->start(true);
    waitForWorkAfterFirstFrame();

    EXPECT_FALSE(SuppressionMarker::exists(sharedFolder));
}

// Another launch asks the running copy for its window, also when it opened minimised at login.
TEST_F(QuorelleApplicationTest, BringToFrontShowsTheMinimisedWindow) {
    auto application = makeApplication();
    application->start(true);
    ASSERT_TRUE(mainWindow()->isMinimized());

    application->bringToFront();

    EXPECT_FALSE(mainWindow()->isMinimized());
    EXPECT_TRUE(mainWindow()->isVisible());
}

// A hand edit or another writer reaches the window as the folder tells of it, so that the next
// change is saved on top of it rather than over it.
TEST_F(QuorelleApplicationTest, ChangeMadeElsewhereReachesTheWindow) {
    auto application = makeApplication();
    application->start(false);
    waitForWorkAfterFirstFrame();
    const auto windowShows = [](const QString& text) {
        const QList<QLabel*> labels = mainWindow()->findChildren<QLabel*>();
        return std::ranges::any_of(labels, [&](const QLabel* label) {
            return label->isVisible() && label->text() == text;
        });
    };

    ConfigurationStore(sharedFolder / SharedPaths::kConfigurationFileName)
        .setAction(AssignedAction::make(ActionKind::openURL("https://elsewhere.example")),
                   TrackpadCorner::topLeft, TapPattern::doubleTap);

    EXPECT_TRUE(QTest::qWaitFor([&] { return windowShows("Open elsewhere.example"); }, 10000));
}

// The service is unreachable here, so what the application recorded stays queued on disk.
TEST_F(QuorelleApplicationTest, WithAProjectKeyTheStartIsRecordedAndOnlyTheFirstIsAFirstRun) {
    const test::ScopedEnvironmentVariable tracking("DO_NOT_TRACK", std::nullopt);
    for (const char* firstRun : {"\"is_first_run\":true", "\"is_first_run\":false"}) {
        auto application = makeApplication("phc_test");
        application->start(true);
        waitForWorkAfterFirstFrame();
        EXPECT_THAT(analyticsQueue(), HasSubstr(firstRun));
        EXPECT_THAT(analyticsQueue(), HasSubstr("\"launch_context\":\"login_item\""));
        // The window's first view comes after the start, not before it where it would be lost.
        EXPECT_THAT(analyticsQueue(), HasSubstr("\"event\":\"Main Screen Viewed\""));
        application.reset();
        // User properties still being collected at quit are kept for the next start.
        EXPECT_THAT(analyticsQueue(), HasSubstr("\"$set_once\""));
    }
}

TEST_F(QuorelleApplicationTest, DoNotTrackOrNoProjectKeyRecordsNothing) {
    {
        const test::ScopedEnvironmentVariable tracking("DO_NOT_TRACK", "1");
        auto application = makeApplication("phc_test");
        application->start(false);
        waitForWorkAfterFirstFrame();
    }
    auto application = makeApplication();
    application->start(false);
    waitForWorkAfterFirstFrame();

    EXPECT_FALSE(fs::exists(sharedFolder / "analytics-queue.json"));
    EXPECT_FALSE(fs::exists(sharedFolder / "analytics-install-id"));
}

}  // namespace
}  // namespace quorelle
