#pragma once

#include <QObject>
#include <QSettings>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InotifyFolderWatcher.h"
#include "PosixProcessRunner.h"
#include "QSettingsUserDefaults.h"
#include "QtMainQueue.h"
#include "QtMessageLogger.h"
#include "Updater.h"
#include "XdgAutostartLoginItems.h"
#include "quorelle/analytics/AnalyticsClient.h"
#include "quorelle/ports/SystemClock.h"
#include "quorelle/screens/HelperProcessController.h"
#include "quorelle/screens/LoginItemController.h"

namespace quorelle {

class ConfigurationStore;
class DesktopCatalogs;
class MainWindow;
class PermissionFixer;
class TrackpadMonitorService;

struct ApplicationBuildSettings {
    QString version;
    QUrl appcastUrl;
    std::string multitouchFrameworkPath;
    // The helper of the build tree, for running from there; empty when there is none.
    std::filesystem::path buildTreeHelper;
    std::string shortcutsToolPath;
    // The page that tells how to allow key presses.
    std::filesystem::path permissionsHelpPage;
    // The settings sheet's: where the share text points, where feedback goes.
    std::string productAddress;
    std::string feedbackAddress;
    // Usage analytics: without a project key nothing is recorded or sent.
    std::string analyticsProjectKey;
    QUrl analyticsEndpoint;
    std::string buildNumber;
    // The tool that grants the devices, run through pkexec; and the udev rule of the source
    // tree, which the commands shown instead install when running from the build tree.
    std::filesystem::path grantAccessTool = {};
    std::filesystem::path sourceUdevRule = {};
};

// The configuration application's root: it owns the one configuration store, the in-process
// trackpad monitor, the main window, the updater and the login-item controller, and it keeps
// a helper running, and it starts the usage analytics. Quitting leaves the helper running.
class QuorelleApplication : public QObject {
    Q_OBJECT

  public:
    QuorelleApplication(std::filesystem::path sharedFolder, ApplicationBuildSettings settings);
    ~QuorelleApplication() override;

    // Opens the window, minimised when the desktop opened the application at login; once its
    // first frame is out, launches the helper and starts the analytics.
    void start(bool launchedAsLoginItem);
    // Shows the window in front, also when it was opened minimised: another launch asked for
    // it.
    void bringToFront();

  private:
    void buildWindow();
    void onFirstAppearance(bool launchedAsLoginItem);
    void recordAnalyticsEvent(const AnalyticsEvent& event);
    bool loginItemEnabled() const;
    void showAbout();
    void followHelperStatus();
    void followConfigurationFile();
    // Shows whether the desktop shell's extension is installed but off.
    void followShellExtension();

    std::filesystem::path sharedFolder_;
    ApplicationBuildSettings buildSettings_;
    QtMainQueue queue_;
    SystemClock clock_;
    QtMessageLogger logger_;
    PosixProcessRunner processes_;
    HelperProcessController helper_;
    // After the controller, whose watchdog it calls.
    InotifyFolderWatcher sharedFolderWatcher_;
    Updater updater_;
    QSettings settings_;
    QSettingsUserDefaults userDefaults_;
    std::optional<XdgAutostartLoginItems> loginItems_;
    std::optional<LoginItemController> loginItemController_;
    std::filesystem::path autostartFolder_;
    // Before the store and the window, which report to it, and after the queue, the clock and
    // the logger its uploader uses.
    AnalyticsClient analytics_;
    bool analyticsStarted_ = false;
    std::vector<AnalyticsEvent> eventsBeforeAnalyticsStart_;
    std::unique_ptr<ConfigurationStore> store_;
    // Tells of changes to the configuration document made elsewhere (after the store it reloads).
    InotifyFolderWatcher configurationWatcher_;
    bool reloadsConfigurationOnActivation_ = false;
    std::shared_ptr<TrackpadMonitorService> monitor_;
    std::unique_ptr<DesktopCatalogs> catalogs_;
    // After updater_, so that the window and its update alerts go before the updater.
    std::unique_ptr<MainWindow> window_;
    // Belongs to the window, which it shows its dialogs over.
    PermissionFixer* permissionFixer_ = nullptr;
    Observable<std::optional<HelperStatus>>::Subscription helperStatusSubscription_;
    Observable<AppConfiguration>::Subscription configurationSubscription_;
    Observable<LoginItemState>::Subscription loginItemSubscription_;
};

}  // namespace quorelle
