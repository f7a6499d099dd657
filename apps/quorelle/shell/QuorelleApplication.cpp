#include "QuorelleApplication.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QMessageBox>
#include <cstdlib>

#include "AnalyticsSetup.h"
#include "ApplicationMenu.h"
#include "DesktopCatalogs.h"
#include "LoginItemsSettings.h"
#include "MainWindow.h"
#include "SystemSymbol.h"
#include "UpdateAlerts.h"
#include "WindowPlacement.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/monitor/TrackpadMonitorService.h"

namespace quorelle {

namespace {

std::filesystem::path applicationExecutable() {
    return QCoreApplication::applicationFilePath().toStdString();
}

std::optional<std::filesystem::path> autostartEntry() {
    const UserEnvironment environment = UserEnvironment::current();
    return XdgAutostartLoginItems::entryPath(environment.xdgConfigHome, environment.home);
}

}  // namespace

QuorelleApplication::QuorelleApplication(std::filesystem::path sharedFolder,
                                         ApplicationBuildSettings settings)
    : sharedFolder_(std::move(sharedFolder)),
      buildSettings_(std::move(settings)),
      helper_(sharedFolder_,
              HelperProcessController::executableCandidates(applicationExecutable(),
                                                            buildSettings_.buildTreeHelper),
              launcher_, logger_),
      updater_(buildSettings_.appcastUrl, buildSettings_.version),
      userDefaults_(settings_),
      analytics_(
          linuxAnalyticsPlatform(buildSettings_.version.toStdString(), buildSettings_.buildNumber),
          userDefaults_,
          analyticsRecorderFactory(
              {buildSettings_.analyticsProjectKey, buildSettings_.analyticsEndpoint, sharedFolder_,
               std::getenv("DO_NOT_TRACK")},
              queue_, clock_, logger_)) {
    if (const std::optional<std::filesystem::path> entry = autostartEntry()) {
        loginItems_.emplace(*entry, applicationExecutable());
        autostartFolder_ = entry->parent_path();
        loginItemController_.emplace(*loginItems_, userDefaults_);
    }
    helper_.setSharedFileObserver(
        [this](const FolderChange& change) { forwardSharedFileChange(change); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    helper_.launchIfNeeded();
                }
            });
}

QuorelleApplication::~QuorelleApplication() = default;

void QuorelleApplication::start(bool launchedAsLoginItem) {
    // Only an open calibration screen keeps the marker; one left by an application that was
    // killed while calibrating would otherwise keep the helper silent for good.
    helper_.setActionsSuppressed(false);
    // The watchdog first: it gives the helper launched next the time to take its lock. One
    // launch only; the window's appearance does not add a second one that the first helper's
    // start-up would end again.
    helper_.startWatchdog(queue_, sharedFolderWatcher_);
    helper_.launchIfNeeded();
    buildWindow();
    // Analytics start first: the window reports its first view as it shows, and an event
    // before the start would be dropped.
    onFirstAppearance(launchedAsLoginItem);
    if (launchedAsLoginItem) {
        window_->showMinimized();
    } else {
        window_->show();
    }
}

// The configuration is loaded here, when the window is built, not earlier.
void QuorelleApplication::buildWindow() {
    store_ =
        std::make_unique<ConfigurationStore>(sharedFolder_ / SharedPaths::kConfigurationFileName,
                                             clock_, CategoryLogger(logger_, "Quorelle", "App"));
    monitor_ = TrackpadMonitorService::create(buildSettings_.multitouchFrameworkPath, queue_,
                                              clock_, logger_, nullptr);
    catalogs_ = std::make_unique<DesktopCatalogs>(buildSettings_.shortcutsToolPath);
    setUpSystemSymbols();
    window_ = std::make_unique<MainWindow>(
        *store_, *monitor_,
        SheetServices{
            [this] {
                return ActionPickerEnvironment{catalogs_->applications(),
                                               catalogs_->shortcuts(),
                                               catalogs_->webBrowserIdentifier(),
                                               catalogs_->workspace(),
                                               catalogs_->trust(),
                                               queue_,
                                               [this] { openPermissionsHelp(); }};
            },
            queue_, [this](bool suppressed) { helper_.setActionsSuppressed(suppressed); },
            SettingsServices{loginItems_ ? &*loginItems_ : nullptr, userDefaults_, updater_,
                             buildSettings_.productAddress, buildSettings_.feedbackAddress,
                             [this] { openLoginItemsSettings(autostartFolder_); }},
            [this](const AnalyticsEvent& event) {
                analytics_.track(event, store_->configuration());
            }});
    addApplicationMenu(*window_->menuBar(),
                       {[this] { showAbout(); }, [this] { updater_.checkForUpdates(); },
                        [] { QCoreApplication::quit(); }});
    new UpdateAlerts(updater_, *window_);
    placeWindowInitially(*window_);
}

void QuorelleApplication::onFirstAppearance(bool launchedAsLoginItem) {
    if (loginItemController_) {
        loginItemController_->enableByDefaultIfNeeded();
    }
    analytics_.start(store_->configuration(), loginItemEnabled(), launchedAsLoginItem);
    configurationSubscription_ = store_->observe([this](const AppConfiguration& configuration) {
        analytics_.updateUserProperties(configuration, loginItemEnabled());
    });
    if (loginItemController_) {
        loginItemSubscription_ = loginItemController_->observe([this](const LoginItemState&) {
            analytics_.updateUserProperties(store_->configuration(), loginItemEnabled());
        });
    }
}

void QuorelleApplication::forwardSharedFileChange(const FolderChange& change) {
    using Kind = FolderChange::Kind;
    switch (change.kind) {
        case Kind::closedWithoutWrite:
        case Kind::created:  // its content follows with the close of the write
            return;
        case Kind::written:
        case Kind::movedIn:
        case Kind::removed:
        case Kind::folderAppeared:
        case Kind::folderVanished:
        case Kind::eventsLost:
            Q_EMIT sharedFileChanged(QString::fromStdString(change.name));
            return;
    }
}

bool QuorelleApplication::loginItemEnabled() const {
    return loginItemController_ && loginItemController_->state().status == LoginItemStatus::enabled;
}

// Linux has no settings pane that grants the permission; the page says how.
void QuorelleApplication::openPermissionsHelp() const {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdString(buildSettings_.permissionsHelpPage.string())));
}

void QuorelleApplication::showAbout() {
    QMessageBox::about(window_.get(), tr("About Quorelle"),
                       tr("<b>Quorelle</b> %1<p>Double- or triple-tap a corner of your trackpad "
                          "to run the shortcut you gave it.</p>")
                           .arg(buildSettings_.version.toHtmlEscaped()));
}

}  // namespace quorelle
