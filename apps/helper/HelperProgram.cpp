#include <xcb/xcb.h>

#include <QDBusConnection>
#include <QGuiApplication>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

#include "BoundedBusConnection.h"
#include "HelperAdapters.h"
#include "HelperBuildSettings.h"
#include "InotifyFolderWatcher.h"
#include "JournalLogger.h"
#include "LinuxDeviceAccess.h"
#include "LinuxSystemNotifications.h"
#include "QtMainQueue.h"
#include "SessionEnvironment.h"
#include "quorelle/config/HelperLock.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/helper/HelperRunner.h"
#include "quorelle/ports/SystemClock.h"

namespace quorelle {
namespace {

bool displayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The clipboard and the window tracking need an X server, also inside Wayland sessions
// (XWayland), since Wayland keeps the clipboard from programs without a focused window; the
// helper shows no window either way. Without an X server that answers it runs offscreen, where
// snippets cannot reach the desktop's clipboard, rather than not at all.
void chooseDisplayPlatform() {
    if (SessionEnvironment::isSet("QT_QPA_PLATFORM")) {
        return;
    }
    const bool hasX11 = SessionEnvironment::isSet("DISPLAY") && displayAnswers();
    setenv("QT_QPA_PLATFORM", hasX11 ? "xcb" : "offscreen", 1);
}

// Without a search shortcut of GNOME's, the search is KRunner's where it is installed; other
// desktops have no search to open, and the alert sound says so.
SearchApplication linuxSearchApplication() {
    return {"org.kde.krunner", std::nullopt};
}

// Stands in for the kernel's change events where a build goes without them.
class UnavailableFolderWatcher : public FolderWatcher {
  public:
    std::error_code watch(const std::filesystem::path&, Observer) override {
        return std::make_error_code(std::errc::function_not_supported);
    }
};

std::unique_ptr<FolderWatcher> makeFolderWatcher(const HelperBuildSettings& settings) {
    if (settings.watchesSharedFolder) {
        return std::make_unique<InotifyFolderWatcher>();
    }
    return std::make_unique<UnavailableFolderWatcher>();
}

// A helper started by hand in a terminal is not the terminal's job to stop (Ctrl+Z, or a read
// or write from the background): while it holds a touchpad for the corner tap filter, a stopped
// helper would leave the pad frozen until it ran again.
void ignoreJobControlStops() {
    for (const int stopSignal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        std::signal(stopSignal, SIG_IGN);
    }
}

}  // namespace

int runHelper(int argc, char** argv, const HelperBuildSettings& settings) {
    ignoreJobControlStops();
    JournalLogger logger("quorelle-helper", settings.journalSocket);
    const auto sharedFolder = SharedPaths::applicationSupportDirectory();
    if (!sharedFolder) {
        logger.log(LogLevel::error, "Quorelle", "Helper",
                   "No folder for Quorelle's files: HOME is not set and XDG_DATA_HOME is not an "
                   "absolute path");
        return EXIT_FAILURE;
    }
    // First of all, before anything that talks to another program: the application starts a
    // new helper while none holds the lock, so one held up before taking it would be followed
    // by another, and another. The extra ones end here, having connected to nothing.
    std::optional<HelperLock> lock = HelperRunner::acquireSingleInstanceLock(*sharedFolder, logger);
    if (!lock) {
        return EXIT_SUCCESS;
    }

    chooseDisplayPlatform();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorelle Helper"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QtMainQueue queue;
    SystemClock clock;
    const QDBusConnection systemBus =
        boundedBusConnection(QDBusConnection::SystemBus, kBusAnswerLimit, logger);
    const QDBusConnection sessionBus =
        boundedBusConnection(QDBusConnection::SessionBus, kBusAnswerLimit, logger);
    LinuxSystemNotifications notifications(systemBus, sessionBus);
    HelperAdapters adapters(sessionBus, queue, logger);
    LinuxDeviceAccess deviceAccess(settings.touchpadNodes, settings.uinputNode);
    const std::unique_ptr<FolderWatcher> folderWatcher = makeFolderWatcher(settings);
    auto runner =
        HelperRunner::create({queue, clock, logger, notifications, *folderWatcher, adapters.ports(),
                              &deviceAccess, adapters.seatDevices()},
                             {*sharedFolder,
                              settings.frameworkPath,
                              {std::nullopt, settings.shortcutsToolPath, linuxSearchApplication()},
                              settings.configurationPollInterval});

    runner->setOnEnd([] { QCoreApplication::quit(); });

    // The runner starts from the running event loop, so that everything it schedules (the
    // folder's change events, the monitor's frames) finds the loop there.
    queue.post([&runner, &lock] { runner->start(std::move(*lock)); });
    return QGuiApplication::exec();
}

}  // namespace quorelle
