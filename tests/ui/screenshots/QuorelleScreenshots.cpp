// Renders the main window into PNG files, for people to look at next to its description:
//   quorelle-screenshots OUTPUT_DIR
// writes main-empty.png (a new configuration) and main-assigned.png (several actions).

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "MainWindow.h"
#include "SystemSymbol.h"
#include "XvfbServer.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/screens/MainWindowModel.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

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
    return empty && assigned ? 0 : 1;
}
