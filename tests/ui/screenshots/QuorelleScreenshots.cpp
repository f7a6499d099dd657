// Renders the main window into PNG files, for people to look at next to its description:
//   quorelle-screenshots OUTPUT_DIR
// writes main-empty.png (a new configuration) and main-assigned.png (several actions), and
// calibration-rest.png (the calibration sheet before any tap) and calibration-callout.png (a
// double tap in the bottom-right corner just recognised).

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "CalibrationSheet.h"
#include "MainWindow.h"
#include "SystemSymbol.h"
#include "TrackpadCalibrationPreview.h"
#include "XvfbServer.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/screens/MainWindowModel.h"
#include "support/FrameBuilder.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"
#include "support/scripted-framework/ScriptedFramework.h"

namespace quorelle {
namespace {

void assignSeveralActions(ConfigurationStore& store) {
    store.setAction(AssignedAction::make(ActionKind::openApp("Files", "org.gnome.Nautilus")),
                    TrackpadCorner::topRight, TapPattern::doubleTap);
    store.setAction(AssignedAction::make(ActionKind::openURL("https://www.example.org/news")),
                    TrackpadCorner::topRight, TapPattern::tripleTap);
    store.setAction(AssignedAction::make(
                        ActionKind::textSnippet("Kind regards,\nAlex Morgan — Product Design")),
                    TrackpadCorner::bottomLeft, TapPattern::doubleTap);
    store.setAction(AssignedAction::make(ActionKind::media(MediaCommand::playPause)),
                    TrackpadCorner::bottomRight, TapPattern::tripleTap);
    store.setAction(AssignedAction::make(ActionKind::showSpotlightSearch()),
                    TrackpadCorner::topLeft, TapPattern::doubleTap);
}

bool saveScreenshot(const QString& folder, const QString& name,
                    void (*prepare)(ConfigurationStore&, MainWindowModel&)) {
    test::TemporaryDirectory home;
    ConfigurationStore store(home.path() / "Quorelle" / "configuration.json");
    test::ManualClock clock;
    test::ManualMainQueue queue(clock);
    test::RecordingLogger logger;
    const std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);

    MainWindow window(store, *monitor);
    prepare(store, window.model());
    window.resize(700, 880);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was never shown\n");
        return false;
    }
    const QString path = QDir(folder).filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Two quick taps in the bottom-right corner, delivered the way a trackpad delivers them, and
// the third-tap window waited out.
void doubleTapBottomRight(test::ScriptedFramework& framework, test::ManualMainQueue& queue) {
    const TrackpadPoint bottomRight{0.9, 0.1};
    for (int tap = 0; tap < 2; ++tap) {
        const double down = 0.15 * tap;
        framework.deliver(test::frameAt(down, {test::fingertip(tap + 1, bottomRight)}));
        queue.runPending();
        queue.advance(MainQueue::Duration(0.05));
        framework.deliver(test::frameAt(down + 0.05));
        queue.runPending();
        queue.advance(MainQueue::Duration(0.1));
    }
    queue.advance(MainQueue::Duration(0.2));
}

bool saveCalibrationScreenshot(const QString& folder, const QString& name, bool withGesture) {
    test::ManualClock clock;
    test::ManualMainQueue queue(clock);
    test::RecordingLogger logger;
    test::ScriptedFramework framework(QUORELLE_SCRIPTED_FRAMEWORK_PATH);
    framework.setDeviceCount(1);
    const std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);

    CalibrationSheet sheet(
        RecognizerSettings{}, *monitor, queue, [](bool) {}, [](const RecognizerSettings&) {},
        [] {});
    sheet.show();
    if (!QTest::qWaitForWindowExposed(&sheet)) {
        std::fprintf(stderr, "the calibration sheet was never shown\n");
        return false;
    }
    if (withGesture) {
        doubleTapBottomRight(framework, queue);
        auto& preview = *sheet.findChild<TrackpadCalibrationPreview*>();
        if (!QTest::qWaitFor([&preview] { return preview.isSettled(); })) {
            std::fprintf(stderr, "the gesture's callout never settled\n");
            return false;
        }
    }
    const QString path = QDir(folder).filePath(name);
    const bool written = sheet.grab().save(path);
    sheet.model().close();
    monitor->stop();
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace
}  // namespace quorelle

// The window is shown on an X server of the program's own, so that it renders as on a desktop
// and never meets another program's server.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorelle-screenshots OUTPUT_DIR\n");
        return 2;
    }
    quorelle::test::XvfbServer server;
    if (const QString error = server.startForThisProcess(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QApplication application(argc, argv);
    quorelle::setUpSystemSymbols();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    using namespace quorelle;
    const bool empty = saveScreenshot(folder, QStringLiteral("main-empty.png"),
                                      [](ConfigurationStore&, MainWindowModel&) {});
    const bool assigned = saveScreenshot(folder, QStringLiteral("main-assigned.png"),
                                         [](ConfigurationStore& store, MainWindowModel& model) {
                                             assignSeveralActions(store);
                                             model.selectCorner(TrackpadCorner::topRight);
                                         });
    const bool calibrationRest =
        saveCalibrationScreenshot(folder, QStringLiteral("calibration-rest.png"), false);
    const bool calibrationCallout =
        saveCalibrationScreenshot(folder, QStringLiteral("calibration-callout.png"), true);
    return empty && assigned && calibrationRest && calibrationCallout ? 0 : 1;
}
