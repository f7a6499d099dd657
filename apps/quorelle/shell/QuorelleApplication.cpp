#include "QuorelleApplication.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <cstdlib>
#include <utility>

#include "AnalyticsSetup.h"
#include "ApplicationMenu.h"
#include "DesktopCatalogs.h"
#include "FirstFrame.h"
#include "GnomeShellExtension.h"
#include "LoginItemsSettings.h"
#include "MainWindow.h"
#include "PermissionFixer.h"
#include "StartupTrace.h"
#include "SystemSymbol.h"
#include "UpdateAlerts.h"
#include "WindowPlacement.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "quorelle/screens/MainWindowModel.h"

namespace quorelle {

namespace {

// A window the desktop never exposes (shown on another workspace) must not hold the helper back
// for long.
constexpr std::chrono::seconds kFirstFrameDeadline{1};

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
              processes_, logger_),
      updater_(buildSettings_.appcastUrl, buildSettings_.version, queue_),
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
}

QuorelleApplication::~QuorelleApplication() = default;

void QuorelleApplication::start(bool launchedAsLoginItem) {
    // Only an open calibration screen keeps the marker; one left by an application that was
    // killed while calibrating would otherwise keep the helper silent for good. Before the
    // window, not after its first frame: a calibration opened by then sets the marker anew.
    helper_.setActionsSuppressed(false);
    buildWindow();
    traceStartup("window-built");
    if (launchedAsLoginItem) {
        window_->showMinimized();
    } else {
        window_->show();
    }
    traceStartup("shown");
    // The first frame needs only the window and the configuration. The helper's start would
    // compete with it for the processor, and the login entry and the analytics are file writes,
    // so all of them wait until the frame is out.
    afterFirstFrame(*window_, kFirstFrameDeadline, [this, launchedAsLoginItem] {
        traceStartup("first-frame");
        // The watchdog first: it gives the helper launched next the time to take its lock.
        helper_.startWatchdog(queue_, sharedFolderWatcher_);
        helper_.launchIfNeeded();
        onFirstAppearance(launchedAsLoginItem);
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) {
                        helper_.launchIfNeeded();
                        if (reloadsConfigurationOnActivation_) {
                            store_->reload();
                        }
                        // The person may have changed it in GNOME's own settings meanwhile.
                        followShellExtension();
                    }
                });
        traceStartup("after-first-frame");
    });
}

void QuorelleApplication::bringToFront() {
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    logger_.log(LogLevel::info, "Quorelle", "App",
                "Another launch of Quorelle brought the window to the front");
}

// The configuration is loaded here, when the window is built, not earlier.
void QuorelleApplication::buildWindow() {
    store_ =
        std::make_unique<ConfigurationStore>(sharedFolder_ / SharedPaths::kConfigurationFileName,
                                             clock_, CategoryLogger(logger_, "Quorelle", "App"));
    followConfigurationFile();
    monitor_ = TrackpadMonitorService::create(buildSettings_.multitouchFrameworkPath, queue_,
                                              clock_, logger_, nullptr);
    catalogs_ = std::make_unique<DesktopCatalogs>(buildSettings_.shortcutsToolPath, logger_);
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
                                               [this] { permissionFixer_->fix(); },
                                               catalogs_->channels()};
            },
            queue_, [this](bool suppressed) { helper_.setActionsSuppressed(suppressed); },
            SettingsServices{loginItems_ ? &*loginItems_ : nullptr, userDefaults_, updater_,
                             catalogs_->workspace(), buildSettings_.productAddress,
                             buildSettings_.feedbackAddress,
                             [this] {
                                 openLoginItemsSettings(autostartFolder_, processes_,
                                                        catalogs_->workspace());
                             }},
            [this](const AnalyticsEvent& event) { recordAnalyticsEvent(event); },
            [this] { permissionFixer_->fix(); },
            [this] {
                catalogs_->gnomeExtension().enable();
                followShellExtension();
            }});
    // Only the build tree has a helper of its own to run; an installed application runs the
    // installed tool.
    permissionFixer_ = new PermissionFixer(
        {buildSettings_.grantAccessTool, !buildSettings_.buildTreeHelper.empty(),
         buildSettings_.sourceUdevRule, buildSettings_.permissionsHelpPage},
        PermissionFixer::processLauncher(window_.get()), catalogs_->workspace(), window_.get());
    followHelperStatus();
    followShellExtension();
    addApplicationMenu(*window_->menuBar(),
                       {[this] { showAbout(); }, [this] { updater_.checkForUpdates(); },
                        [] { QCoreApplication::quit(); }});
    new UpdateAlerts(updater_, catalogs_->workspace(), *window_);
    placeWindowInitially(*window_);
}

void QuorelleApplication::onFirstAppearance(bool launchedAsLoginItem) {
    if (loginItemController_) {
        loginItemController_->enableByDefaultIfNeeded();
    }
    analytics_.start(store_->configuration(), loginItemEnabled(), launchedAsLoginItem);
    analyticsStarted_ = true;
    for (const AnalyticsEvent& event : std::exchange(eventsBeforeAnalyticsStart_, {})) {
        analytics_.track(event, store_->configuration());
    }
    configurationSubscription_ = store_->observe([this](const AppConfiguration& configuration) {
        analytics_.updateUserProperties(configuration, loginItemEnabled());
    });
    if (loginItemController_) {
        loginItemSubscription_ = loginItemController_->observe([this](const LoginItemState&) {
            analytics_.updateUserProperties(store_->configuration(), loginItemEnabled());
        });
    }
}

// The analytics start after the first frame, but the window reports its first view as it shows;
// that view is kept until then rather than lost.
void QuorelleApplication::recordAnalyticsEvent(const AnalyticsEvent& event) {
    if (!analyticsStarted_) {
        eventsBeforeAnalyticsStart_.push_back(event);
        return;
    }
    analytics_.track(event, store_->configuration());
}

bool QuorelleApplication::loginItemEnabled() const {
    return loginItemController_ && loginItemController_->state().status == LoginItemStatus::enabled;
}

// The helper's word arrives whenever the watchdog looks at the lock; the window shows what
// it says from the start.
void QuorelleApplication::followHelperStatus() {
    window_->model().setHelperStatus(helper_.helperStatus());
    helperStatusSubscription_ =
        helper_.observeHelperStatus([this](const std::optional<HelperStatus>& status) {
            window_->model().setHelperStatus(status);
        });
}

// A hand edit, or any other writer, reaches the window at once, so that the next change is
// saved on top of it rather than over it. Where the folder cannot be watched, the document is
// read again whenever the application comes to the front.
void QuorelleApplication::followConfigurationFile() {
    const auto fallBack = [this](std::error_code error) {
        logger_.log(LogLevel::info, "Quorelle", "App",
                    "Cannot watch the shared folder for changes (" + error.message() +
                        "); the configuration is read again when Quorelle comes to the front");
        reloadsConfigurationOnActivation_ = true;
    };
    const std::error_code error = configurationWatcher_.watch(
        sharedFolder_, {[this](const FolderChange& change) {
                            if (change.mayHaveNewContent(SharedPaths::kConfigurationFileName)) {
                                store_->reload();
                            }
                        },
                        fallBack});
    if (error) {
        fallBack(error);
    }
}

void QuorelleApplication::followShellExtension() {
    window_->model().setShellExtensionDisabled(catalogs_->isShellExtensionDisabled());
}

void QuorelleApplication::showAbout() {
    QMessageBox::about(window_.get(), tr("About Quorelle"),
                       tr("<b>Quorelle</b> %1<p>Double- or triple-tap a corner of your trackpad "
                          "to run the shortcut you gave it.</p>")
                           .arg(buildSettings_.version.toHtmlEscaped()));
}

}  // namespace quorelle
