#include <QApplication>
#include <QIcon>

#include "AccessibleViews.h"
#include "ApplicationStyle.h"
#include "BoundedBusConnection.h"
#include "BuildTreeHelper.h"
#include "DisplayPlatform.h"
#include "LaunchContext.h"
#include "QtMessageLogger.h"
#include "QuorelleApplication.h"
#include "SingleInstance.h"
#include "StartupTrace.h"
#include "TerminationSignals.h"
#include "quorelle/config/SharedPaths.h"

int main(int argc, char** argv) {
    quorelle::traceStartup("main");
    // Qt connects to the session bus by itself (its accessibility bridge, at the first text a
    // label shows on X11) and would wait for ever on a bus that takes the connection and never
    // answers; such a bus is done without.
    quorelle::QtMessageLogger busLogger;
    quorelle::busAnswersWithin(QDBusConnection::SessionBus, quorelle::kBusAnswerLimit, busLogger);
    quorelle::chooseDisplayPlatform();
    QApplication application(argc, argv);
    quorelle::applyApplicationStyle(application);
    quorelle::installAccessibleViews();
    quorelle::traceStartup("application");
    QApplication::setApplicationName(QStringLiteral("Quorelle"));
    QApplication::setOrganizationName(QStringLiteral("Quorelle"));
    QApplication::setOrganizationDomain(QStringLiteral("quorelle.app"));
    QApplication::setApplicationVersion(QStringLiteral(QUORELLE_VERSION));
    // Ties the window to the installed desktop entry and its icon; desktops that go by the
    // window's own icon (X11 window managers) get the same icon from the theme.
    QApplication::setDesktopFileName(QStringLiteral("app.quorelle.Quorelle"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("app.quorelle.Quorelle")));

    const auto sharedFolder = quorelle::SharedPaths::applicationSupportDirectory();
    if (!sharedFolder) {
        qCritical(
            "Quorelle cannot find a folder of its own: none of XDG_DATA_HOME, HOME and "
            "XDG_RUNTIME_DIR is set to an absolute path");
        return 1;
    }
    quorelle::SingleInstance instance(*sharedFolder);
    if (!instance.isFirst()) {
        if (!instance.activateFirst()) {
            qWarning("Quorelle is already running, but it did not answer");
            return 1;
        }
        qInfo("Quorelle is already running; its window was brought to the front");
        return 0;
    }
    const quorelle::TerminationSignals terminationSignals;
    quorelle::QuorelleApplication quorelle(
        *sharedFolder,
        {QStringLiteral(QUORELLE_VERSION), QUrl(QStringLiteral(QUORELLE_APPCAST_URL)),
         QUORELLE_MULTITOUCH_FRAMEWORK_PATH,
         quorelle::buildTreeHelperFor(QApplication::applicationFilePath().toStdString(),
                                      QUORELLE_BUILD_FOLDER, QUORELLE_BUILD_TREE_HELPER),
         QUORELLE_SHORTCUTS_TOOL_PATH, QUORELLE_PERMISSIONS_HELP_PATH, QUORELLE_PRODUCT_URL,
         QUORELLE_FEEDBACK_EMAIL, QUORELLE_ANALYTICS_PROJECT_KEY,
         QUrl(QStringLiteral(QUORELLE_ANALYTICS_ENDPOINT)), QUORELLE_BUILD_NUMBER,
         QUORELLE_GRANT_ACCESS_TOOL_PATH, QUORELLE_SOURCE_UDEV_RULE});
    QObject::connect(&instance, &quorelle::SingleInstance::activationRequested, &quorelle,
                     &quorelle::QuorelleApplication::bringToFront);
    quorelle.start(quorelle::wasLaunchedAsLoginItem(QApplication::arguments()));
    return application.exec();
}
