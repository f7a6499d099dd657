#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <sstream>

#include "HelperSandbox.h"
#include "QuorelleApplication.h"
#include "ScopedEnvironmentVariable.h"
#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/HelperLock.h"
#include "quorelle/config/SuppressionMarker.h"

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
                "1.0", QUrl("http://127.0.0.1:9/appcast.xml"),
                (sandbox.home() / "no-framework.so").string(), QUORELLE_TEST_HELPER_PATH,
                (sandbox.home() / "no-shortcuts-tool").string(), sandbox.home() / "no-help.html",
                "https://quorelle.example", "feedback@quorelle.example",
                std::move(analyticsProjectKey), QUrl("http://127.0.0.1:9/batch/"), "12"});
    }

    // The events waiting for upload, as the application left them on disk.
    std::string analyticsQueue() const {
        std::ostringstream queue;
        queue << std::ifstream(sharedFolder / "analytics-queue.json").rdbuf();
        return queue.str();
    }

    test::HelperSandbox sandbox;
    fs::path sharedFolder = sandbox.dataHome() / "Quorelle";
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(QuorelleApplicationTest, OpenedAtLoginStartsTheHelperAndStaysMinimised) {
    auto application = makeApplication();

    application->start(true);

    QMainWindow* window = mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isMinimized());
    ASSERT_FALSE(windowOpenAtLaunch.isEmpty()) << logLines.join('\n').toStdString();
    EXPECT_FALSE(windowOpenAtLaunch.front()) << "the helper is launched before the window opens";
    EXPECT_TRUE(QTest::qWaitFor([&] { return helperRuns(sharedFolder); }, 10000));
    EXPECT_EQ(windowOpenAtLaunch.size(), 1) << "a second one would only end at the lock";
}

TEST_F(QuorelleApplicationTest, FirstStartOpensAtLoginFromThenOnAndQuittingLeavesTheHelper) {
    auto application = makeApplication();

    application->start(false);

    QMainWindow* window = mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    std::ostringstream entry;
    entry << std::ifstream(sandbox.configHome() / "autostart" / "quorelle.desktop").rdbuf();
    EXPECT_THAT(entry.str(), HasSubstr("--login-item"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return helperRuns(sharedFolder); }, 10000));

    application.reset();
    QTest::qWait(100);

    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(helperRuns(sharedFolder));
}

// Whoever follows a file of the shared folder hears of each new content, and may read the file
// without hearing of that read.
TEST_F(QuorelleApplicationTest, NewContentOfASharedFileIsAnnouncedAndReadingItIsNot) {
    const fs::path status = sharedFolder / "helper-status.json";
    fs::create_directories(sharedFolder);
    ASSERT_FALSE(writeFileAtomically(status, R"({"pid": 1})"));
    auto application = makeApplication();
    QSignalSpy changes(application.get(), &QuorelleApplication::sharedFileChanged);
    const auto announced = [&] {
        return std::any_of(changes.begin(), changes.end(), [](const QList<QVariant>& change) {
            return change.at(0).toString() == "helper-status.json";
        });
    };
    application->start(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return helperRuns(sharedFolder); }, 10000));

    std::string contents;
    ASSERT_FALSE(readFileContents(status, contents));
    QTest::qWait(200);
    EXPECT_FALSE(announced());

    ASSERT_FALSE(writeFileAtomically(status, R"({"pid": 2})"));
    EXPECT_TRUE(QTest::qWaitFor(announced));
}

// The marker belongs to an open calibration screen; at start none is open, so a marker found
// then was left by an application that was killed while calibrating.
TEST_F(QuorelleApplicationTest, StartTakesAwayAMarkerLeftByAKilledApplication) {
    ASSERT_FALSE(SuppressionMarker::set(sharedFolder));
    auto application = makeApplication();

    application->start(true);

    EXPECT_FALSE(SuppressionMarker::exists(sharedFolder));
}

// The service is unreachable here, so what the application recorded stays queued on disk.
TEST_F(QuorelleApplicationTest, WithAProjectKeyTheStartIsRecordedAndOnlyTheFirstIsAFirstRun) {
    const test::ScopedEnvironmentVariable tracking("DO_NOT_TRACK", std::nullopt);
    for (const char* firstRun : {"\"is_first_run\":true", "\"is_first_run\":false"}) {
        auto application = makeApplication("phc_test");
        application->start(true);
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
        makeApplication("phc_test")->start(false);
    }
    makeApplication()->start(false);

    EXPECT_FALSE(fs::exists(sharedFolder / "analytics-queue.json"));
    EXPECT_FALSE(fs::exists(sharedFolder / "analytics-install-id"));
}

}  // namespace
}  // namespace quorelle
