#include <QDBusConnection>
#include <QGuiApplication>
#include <cstdlib>

#include "HelperAdapters.h"
#include "HelperBuildSettings.h"
#include "JournalLogger.h"
#include "LinuxSystemNotifications.h"
#include "QtMainQueue.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/helper/HelperRunner.h"
#include "quorelle/ports/SystemClock.h"

namespace quorelle {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The clipboard and the window tracking need a display connection, but the helper shows no
// window: with X11 (or XWayland) available it uses it, since Wayland keeps the clipboard and
// the focus from programs without a focused window; with no display at all it runs offscreen.
void chooseDisplayPlatform() {
    if (isSet("QT_QPA_PLATFORM")) {
        return;
    }
    if (isSet("DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else if (!isSet("WAYLAND_DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

// Without a search shortcut of GNOME's, the search is KRunner's where it is installed; other
// desktops have no search to open, and the alert sound says so.
SearchApplication linuxSearchApplication() {
    return {"org.kde.krunner", std::nullopt};
}

}  // namespace

int runHelper(int argc, char** argv, const HelperBuildSettings& settings) {
    chooseDisplayPlatform();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorelle Helper"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    JournalLogger logger("quorelle-helper", settings.journalSocket);
    const auto sharedFolder = SharedPaths::applicationSupportDirectory();
    if (!sharedFolder) {
        logger.log(LogLevel::error, "Quorelle", "Helper",
                   "No folder for Quorelle's files: neither HOME nor XDG_DATA_HOME is set");
        return EXIT_FAILURE;
    }

    QtMainQueue queue;
    SystemClock clock;
    LinuxSystemNotifications notifications(QDBusConnection::systemBus(),
                                           QDBusConnection::sessionBus());
    HelperAdapters adapters(QDBusConnection::sessionBus());
    auto runner = HelperRunner::create(
        {queue, clock, logger, notifications, adapters.ports()},
        {*sharedFolder,
         settings.frameworkPath,
         {std::nullopt, settings.shortcutsToolPath, linuxSearchApplication()}});

    // The runner starts from the running event loop, so that everything it schedules (the
    // poll, the monitor's frames) finds the loop there.
    queue.post([&runner] {
        if (!runner->start()) {
            runner.reset();
            QCoreApplication::quit();
        }
    });
    return QGuiApplication::exec();
}

}  // namespace quorelle
