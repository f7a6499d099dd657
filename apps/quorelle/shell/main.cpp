#include <QApplication>
#include <QIcon>

#include "AccessibleViews.h"
#include "ApplicationStyle.h"
#include "BuildTreeHelper.h"
#include "LaunchContext.h"
#include "QuorelleApplication.h"
#include "StartupTrace.h"
#include "TerminationSignals.h"
#include "quorelle/config/SharedPaths.h"

int main(int argc, char** argv) {
    quorelle::traceStartup("main");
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
    quorelle.start(quorelle::wasLaunchedAsLoginItem(QApplication::arguments()));
    return application.exec();
}
