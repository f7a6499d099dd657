// Renders the main window and the action picker into PNG files, for people to look at next to
// their description:
//   quorelle-screenshots OUTPUT_DIR
//   quorelle-screenshots --laptop OUTPUT_DIR
// The first writes main-empty.png (a new configuration), main-assigned.png (several actions),
// main-refused.png and main-refused-kept.png (a settings file that could not be read, before and
// after the change that kept it aside), main-not-saved.png (a change that could not be saved),
// picker-*.png (the picker for each kind of input, with its list or the permission popup open,
// the key field with a combination and with one it refused, a snippet too long to save, an
// address with a line break, and on a desktop that lacks the way for two kinds),
// calibration-rest.png (the calibration sheet before any tap), calibration-callout.png (a
// double tap in the bottom-right corner just recognised) and calibration-not-saved.png (Done
// could not save), and settings-default.png, settings-login-error.png (opening at login could
// not be switched on), settings-share-menu.png (the sharing choices open) and
// settings-not-saved.png (the corner-gesture switch could not be saved),
// main-permission-touchpad.png, main-permission-keyboard.png and main-permission-no-touchpad.png
// (the helper cannot read the touchpad, cannot press keys, finds no touchpad),
// main-permission-commands.png (what Fix… shows when the application runs from its build tree)
// main-shell-extension.png (GNOME Shell's extension installed but not enabled) and
// update-failed.png (an update check that failed). The second shows a 1280 × 720 screen with a
// window manager, whole, as a person sees it: main-1280x720.png (the main window fitted to the
// screen, with a notice) and calibration-1280x720.png (the calibration sheet over it). Under a
// dark desktop (QT_STYLE_OVERRIDE, a GTK theme through QT_QPA_PLATFORMTHEME) it checks that the
// desktop is dark indeed before the application styles itself, so the pictures show that no
// desktop colour reaches the screens.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AccessibleViews.h"
#include "ApplicationMenu.h"
#include "ApplicationStyle.h"
#include "CalibrationSheet.h"
#include "ChoiceListPopover.h"
#include "MainWindow.h"
#include "MessageSheet.h"
#include "PermissionCommandsDialog.h"
#include "SettingsSheet.h"
#include "SystemSymbol.h"
#include "TrackpadCalibrationPreview.h"
#include "WindowPlacement.h"
#include "XdgAutostartLoginItems.h"
#include "XvfbServer.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/screens/MainWindowModel.h"
#include "quorelle/screens/PermissionFix.h"
#include "support/FrameBuilder.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"
#include "support/scripted-framework/ScriptedFramework.h"
#include "ui/ActionPickerFixture.h"
#include "ui/MainWindowFixture.h"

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
    store.setAction(AssignedAction::make(ActionKind::pressKeys(
                        *KeyCombination::make({KeyModifier::control}, "KEY_W"))),
                    TrackpadCorner::topLeft, TapPattern::tripleTap);
}

// 2026-12-15 01:30:00 UTC, which names a kept settings file.
constexpr std::chrono::seconds kScreenshotTime{1'797'298'200};

bool saveScreenshot(const QString& folder, const QString& name,
                    void (*prepare)(ConfigurationStore&, MainWindowModel&),
                    const char* document = nullptr) {
    test::MainWindowFixture shown(
        Clock::TimePoint(kScreenshotTime),
        document ? std::optional<std::string_view>(document) : std::nullopt);
    MainWindow& window = shown.window;
    addApplicationMenu(*window.menuBar(), {[] {}, [] {}, [] {}});
    prepare(shown.store, window.model());
    if (!shown.show(QSize(700, 880))) {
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

// The sheet with `popup` (if any) drawn where it is on screen: a popup is a window of its own,
// which a grab of the sheet leaves out.
QImage sheetWithPopup(QWidget& sheet, QWidget* popup) {
    // Everything below is in the sheet's own coordinates. Going through global positions works for
    // a popup that is a separate window.
    const QPoint sheetOrigin = sheet.mapToGlobal(QPoint(0, 0));
    QRect canvas(QPoint(0, 0), sheet.size());
    if (popup) {
        // Grows the canvas to hold both. A 400 x 500 sheet with a 200 x 150 popup at (300, 450)
        // gives 500 x 600; a popup at (-20, 10) makes the canvas begin at x = -20.
        canvas |= QRect(popup->mapToGlobal(QPoint(0, 0)) - sheetOrigin, popup->size());
    }
    // The image is sized in device pixels while the painter works in logical ones: at a ratio of
    // 2, a 500 x 600 canvas takes 1000 x 1200 pixels.
    QImage image(canvas.size() * sheet.devicePixelRatio(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(sheet.devicePixelRatio());
    // The grey shows wherever neither the sheet nor the popup covers the canvas.
    image.fill(QColor(200, 203, 208));
    QPainter painter(&image);
    // Moves the canvas corner to the image's origin. With a canvas beginning at x = -20 this
    // shifts the drawing 20 to the right; without it, what lies left of or above the sheet would
    // be cut off.
    painter.translate(-canvas.topLeft());
    painter.drawPixmap(0, 0, sheet.grab());
    if (popup) {
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - sheetOrigin, popup->grab());
    }
    return image;
}

// The picker with the list it has open.
QImage sheetWithOpenList(ActionPickerSheet& sheet) {
    // A closed list may still exist as a hidden child, so visibility decides. With no list open
    // this stays null and the sheet is drawn alone.
    ChoiceListPopover* openList = nullptr;
    for (ChoiceListPopover* popover : sheet.findChildren<ChoiceListPopover*>()) {
        if (popover->isVisible()) {
            openList = popover;
        }
    }
    return sheetWithPopup(sheet, openList);
}

void selectKind(ActionPickerSheet& sheet, ActionKind::Case kindCase) {
    const auto& templates = sheet.model().kindTemplates();
    for (std::size_t index = 0; index < templates.size(); ++index) {
        if (templates[index].kind.kindCase() == kindCase) {
            sheet.model().selectKind(index);
        }
    }
}

struct PickerScreenshot {
    const char* name;
    std::optional<ActionKind> existing;
    // What the user has done in the open sheet.
    void (*act)(ActionPickerSheet&);
    bool hasShortcuts = true;
    bool isTrusted = true;
    // Whether the desktop lacks a way for the kinds sway lacks.
    bool onSway = false;
};

bool savePickerScreenshot(const QString& folder, const PickerScreenshot& screenshot) {
    test::ActionPickerFixture fixture;
    if (!screenshot.hasShortcuts) {
        fixture.setShortcuts("");
    }
    fixture.trust.trusted = screenshot.isTrusted;
    if (screenshot.onSway) {
        fixture.channels.missing[ActionKind::Case::showAppSwitcher] =
            "sway has no application switcher on Alt+Tab";
        fixture.channels.missing[ActionKind::Case::showSpotlightSearch] =
            "sway has no search to open";
    }
    const std::unique_ptr<ActionPickerSheet> sheet = fixture.makeSheet(screenshot.existing);
    sheet->show();
    if (!QTest::qWaitForWindowExposed(sheet.get())) {
        std::fprintf(stderr, "the picker was never shown\n");
        return false;
    }
    screenshot.act(*sheet);
    QTest::qWait(200);
    const QString path = QDir(folder).filePath(QString::fromLatin1(screenshot.name));
    if (!sheetWithOpenList(*sheet).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Minutes of a meeting, `length` characters of them.
std::string minutes(std::size_t length) {
    std::string text;
    for (int item = 1; text.size() < length; ++item) {
        text += "Item " + std::to_string(item) +
                ": the team went through the open questions, agreed on the next steps and noted "
                "who follows up on each of them before the next meeting.\n";
    }
    return text.substr(0, length);
}

std::string nearlyFullDocument() {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    const std::string snippet = minutes(148'000);
    for (CornerAssignment& assignment : configuration.assignments) {
        assignment.doubleTap = AssignedAction::make(ActionKind::textSnippet(snippet));
        if (assignment.corner != TrackpadCorner::bottomRight) {
            assignment.tripleTap = AssignedAction::make(ActionKind::textSnippet(snippet));
        }
    }
    return encodeConfiguration(configuration);
}

// A document exactly as large as the programs read: switching the corner gestures off writes
// "false" for "true", one byte more than that.
std::string documentOfExactlyTheLargestSize() {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    configuration.assignments[0].doubleTap = AssignedAction::make(ActionKind::textSnippet(""));
    const std::size_t rest = encodeConfiguration(configuration).size();
    configuration.assignments[0].doubleTap->kind =
        ActionKind::textSnippet(std::string(kMaximumFileContentsSize - rest, 'x'));
    return encodeConfiguration(configuration);
}

bool savePickerScreenshots(const QString& folder) {
    const auto nothing = [](ActionPickerSheet&) {};
    const PickerScreenshot screenshots[] = {
        {"picker-open-app.png", std::nullopt,
         [](ActionPickerSheet& sheet) { sheet.model().toggleAppPicker(); }},
        {"picker-open-url.png", ActionKind::openURL("https://www.example.org/news"), nothing},
        {"picker-press-keys.png",
         ActionKind::pressKeys(
             *KeyCombination::make({KeyModifier::control, KeyModifier::shift}, "KEY_T")),
         nothing},
        // Ctrl+Alt+Delete pressed while recording: KEY_LEFTCTRL, KEY_LEFTALT, KEY_DELETE.
        {"picker-press-keys-refused.png", std::nullopt,
         [](ActionPickerSheet& sheet) {
             selectKind(sheet, ActionKind::Case::pressKeys);
             sheet.model().startRecordingKeys();
             for (const unsigned int code : {29U, 56U, 111U}) {
                 sheet.model().pressRecordedKey(code);
             }
         }},
        {"picker-media.png", ActionKind::media(MediaCommand::volumeDown),
         [](ActionPickerSheet& sheet) { sheet.model().toggleMediaPicker(); }},
        {"picker-text-snippet.png",
         ActionKind::textSnippet("Kind regards,\nAlex Morgan — Product Design"), nothing},
        {"picker-text-snippet-too-long.png", ActionKind::textSnippet(minutes(20'000)), nothing},
        {"picker-open-url-refused.png",
         ActionKind::openURL("https://www.example.org/news\nhttps://www.example.org/sport"),
         nothing},
        {"picker-shortcut-none.png", ActionKind::runShortcut("Choose Shortcut"), nothing, false},
        {"picker-switch-apps.png", ActionKind::switchApps(), nothing},
        {"picker-cannot-work.png", ActionKind::showAppSwitcher(), nothing, true, true, true},
        {"picker-accessibility.png", ActionKind::showSpotlightSearch(),
         [](ActionPickerSheet& sheet) { sheet.model().assign(); }, true, false},
    };
    bool saved = true;
    for (const PickerScreenshot& screenshot : screenshots) {
        saved = savePickerScreenshot(folder, screenshot) && saved;
    }
    return saved;
}

// Two quick taps in the bottom-right corner, delivered the way a trackpad delivers them, and
// the third-tap window waited out.
void doubleTapBottomRight(test::ScriptedFramework& framework, test::ManualMainQueue& queue) {
    // Positions run from 0 to 1 with y growing upwards, so a small y is near the bottom edge.
    const TrackpadPoint bottomRight{0.9, 0.1};
    // Frame times and the queue's clock move in step, 0.05 + 0.1 = 0.15 seconds for each tap: the
    // first finger is down at 0 and up at 0.05, the second down at 0.15 and up at 0.2. Each tap
    // has its own finger number, and a frame without fingertips is the lift. The queue is run
    // after every frame, before time moves on, so that no frame is handled late.
    for (int tap = 0; tap < 2; ++tap) {
        const double down = 0.15 * tap;
        framework.deliver(test::frameAt(down, {test::fingertip(tap + 1, bottomRight)}));
        queue.runPending();
        queue.advance(MainQueue::Duration(0.05));
        framework.deliver(test::frameAt(down + 0.05));
        queue.runPending();
        queue.advance(MainQueue::Duration(0.1));
    }
    // The loop ends 0.1 seconds after the last lift; with these 0.2 there are 0.3 seconds in which
    // no third tap came, and the double tap can be settled.
    queue.advance(MainQueue::Duration(0.2));
}

enum class CalibrationScene { rest, callout, notSaved };

bool saveCalibrationScreenshot(const QString& folder, const QString& name, CalibrationScene scene) {
    test::ManualClock clock;
    test::ManualMainQueue queue(clock);
    test::RecordingLogger logger;
    test::ScriptedFramework framework(QUORELLE_SCRIPTED_FRAMEWORK_PATH);
    framework.setDeviceCount(1);
    const std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);

    // The disk is full in the scene that shows a failed save.
    const std::optional<SaveFailure> saveAnswer =
        scene == CalibrationScene::notSaved
            ? std::optional(SaveFailure{std::make_error_code(std::errc::no_space_on_device),
                                        "No space left on device"})
            : std::nullopt;
    CalibrationSheet sheet(
        RecognizerSettings{}, *monitor, queue, [](const AnalyticsEvent&) {}, [](bool) {},
        [&](const RecognizerSettings&) { return saveAnswer; }, [&] { return saveAnswer; });
    sheet.show();
    if (!QTest::qWaitForWindowExposed(&sheet)) {
        std::fprintf(stderr, "the calibration sheet was never shown\n");
        return false;
    }
    if (scene == CalibrationScene::notSaved) {
        sheet.model().setValue(calibrationSettings[0], 0.35);
        sheet.model().done();
    }
    if (scene == CalibrationScene::callout) {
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

enum class SettingsScene { rest, loginError, shareMenu, notSaved };

bool saveSettingsScreenshot(const QString& folder, const QString& name, SettingsScene scene) {
    test::TemporaryDirectory home;
    const std::filesystem::path file = home.path() / "Quorelle" / "configuration.json";
    if (scene == SettingsScene::notSaved) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << documentOfExactlyTheLargestSize();
    }
    ConfigurationStore store(file);
    const std::filesystem::path autostart = home.path() / "config" / "autostart";
    XdgAutostartLoginItems loginItems(autostart / "quorelle.desktop", "/usr/bin/quorelle");
    test::ActionPickerFixture desktop;
    desktop.loginItems = &loginItems;
    const SheetServices services = desktop.sheetServices(desktop.queue);
    if (scene == SettingsScene::rest) {
        loginItems.registerApplication();
    }
    if (scene == SettingsScene::loginError) {
        std::filesystem::create_directories(autostart.parent_path());
        std::ofstream(autostart) << "not a folder";
    }
    if (scene == SettingsScene::notSaved) {
        loginItems.registerApplication();
    }

    SettingsSheet sheet(store, desktop.queue, services.settings, services.analytics);
    sheet.show();
    if (!QTest::qWaitForWindowExposed(&sheet)) {
        std::fprintf(stderr, "the settings sheet was never shown\n");
        return false;
    }
    if (scene == SettingsScene::loginError) {
        sheet.model().setLoginItemEnabled(true);
    }
    if (scene == SettingsScene::notSaved) {
        sheet.model().setCornerGesturesEnabled(false);
    }
    if (scene == SettingsScene::shareMenu) {
        sheet.model().share();
        desktop.queue.runPending();
    }
    QTest::qWait(200);
    const QString path = QDir(folder).filePath(name);
    if (!sheetWithPopup(sheet, sheet.shareMenu()).save(path)) {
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
namespace quorelle {
namespace {

// Hands the model a finished status report, so the pictures need no running helper. Only the two
// kinds of access differ between them.
void reportHelperStatus(MainWindowModel& model, TouchpadAccess touchpad,
                        VirtualKeyboardAccess keyboard) {
    model.setHelperStatus(HelperStatus{4242, "Monitoring 1 multitouch device", touchpad, keyboard});
}

bool savePermissionScreenshots(const QString& folder) {
    const bool touchpad = saveScreenshot(folder, QStringLiteral("main-permission-touchpad.png"),
                                         [](ConfigurationStore& store, MainWindowModel& model) {
                                             assignSeveralActions(store);
                                             reportHelperStatus(model, TouchpadAccess::notReadable,
                                                                VirtualKeyboardAccess::ready);
                                         });
    const bool keyboard = saveScreenshot(folder, QStringLiteral("main-permission-keyboard.png"),
                                         [](ConfigurationStore& store, MainWindowModel& model) {
                                             assignSeveralActions(store);
                                             reportHelperStatus(model, TouchpadAccess::readable,
                                                                VirtualKeyboardAccess::missing);
                                         });
    const bool noTouchpad = saveScreenshot(
        folder, QStringLiteral("main-permission-no-touchpad.png"),
        [](ConfigurationStore&, MainWindowModel& model) {
            reportHelperStatus(model, TouchpadAccess::notFound, VirtualKeyboardAccess::ready);
        });
    const bool extension = saveScreenshot(folder, QStringLiteral("main-shell-extension.png"),
                                          [](ConfigurationStore& store, MainWindowModel& model) {
                                              assignSeveralActions(store);
                                              model.setShellExtensionDisabled(true);
                                          });

    PermissionCommandsDialog dialog(
        QString::fromStdString(PermissionFix::manualCommands(
            "/home/dev/quorelle/platform/linux/udev/70-quorelle.rules")),
        nullptr);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        std::fprintf(stderr, "the commands dialog was never shown\n");
        return false;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("main-permission-commands.png"));
    const bool commands = dialog.grab().save(path);
    std::printf("%s\n", qPrintable(path));

    MessageSheet failed(QStringLiteral("Software Update"),
                        QStringLiteral("Quorelle could not check for updates."),
                        QStringLiteral("The update server did not answer in time."), nullptr);
    failed.show();
    if (!QTest::qWaitForWindowExposed(&failed)) {
        std::fprintf(stderr, "the update message was never shown\n");
        return false;
    }
    const QString updatePath = QDir(folder).filePath(QStringLiteral("update-failed.png"));
    const bool update = failed.grab().save(updatePath);
    std::printf("%s\n", qPrintable(updatePath));
    return touchpad && keyboard && noTouchpad && extension && commands && update;
}

}  // namespace
}  // namespace quorelle

namespace quorelle {
namespace {

// The whole screen, window manager's frames included.
bool saveScreen(const QString& folder, const QString& name) {
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(name);
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The main window placed on the screen as the application places it, with the notice the
// helper's word gives it, then the calibration sheet over it.
bool saveLaptopScreenshots(const QString& folder) {
    test::MainWindowFixture fixture;
    MainWindow& window = fixture.window;
    addApplicationMenu(*window.menuBar(), {[] {}, [] {}, [] {}});
    assignSeveralActions(fixture.store);
    reportHelperStatus(window.model(), TouchpadAccess::notFound, VirtualKeyboardAccess::ready);
    placeWindowInitially(window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was never shown\n");
        return false;
    }
    const bool main = saveScreen(folder, QStringLiteral("main-1280x720.png"));
    window.model().setShowingCalibration(true);
    auto* sheet = window.findChild<CalibrationSheet*>();
    if (sheet == nullptr || !QTest::qWaitForWindowExposed(sheet)) {
        std::fprintf(stderr, "the calibration sheet was never shown\n");
        return false;
    }
    const bool calibration = saveScreen(folder, QStringLiteral("calibration-1280x720.png"));
    sheet->reject();
    fixture.monitor->stop();
    return main && calibration;
}

// Asked for a dark desktop, the pictures mean something only if the desktop is dark indeed
// before the application styles itself: the style asked for is there, the palette dark.
QString darkDesktopMissing() {
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!style.isEmpty() &&
        QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0) {
        return "the desktop style " + style + " is not installed (adwaita-qt6)";
    }
    const bool asksForDark = !style.isEmpty() || qEnvironmentVariableIsSet("GTK_THEME");
    if (asksForDark && QApplication::palette().color(QPalette::Window).lightness() > 128) {
        return QStringLiteral("the desktop asked for is not dark");
    }
    return QString();
}

}  // namespace
}  // namespace quorelle

int main(int argc, char** argv) {
    const bool laptop = argc == 3 && std::string_view(argv[1]) == "--laptop";
    if (argc != 2 && !laptop) {
        std::fprintf(stderr, "usage: quorelle-screenshots [--laptop] OUTPUT_DIR\n");
        return 2;
    }
    quorelle::test::XvfbServer server(laptop ? QStringLiteral("1280x720")
                                             : QStringLiteral("1280x1024"));
    if (const QString error = server.startForThisProcess(); !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (laptop) {
        if (const QString error = server.startWindowManager(); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    QApplication application(argc, argv);
    if (const QString missing = quorelle::darkDesktopMissing(); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    std::printf("on a desktop styled %s\n", qPrintable(QApplication::style()->name()));
    quorelle::applyApplicationStyle(application);
    quorelle::installAccessibleViews();
    quorelle::setUpSystemSymbols();
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    QDir().mkpath(folder);

    using namespace quorelle;
    if (laptop) {
        return saveLaptopScreenshots(folder) ? 0 : 1;
    }
    const bool empty = saveScreenshot(folder, QStringLiteral("main-empty.png"),
                                      [](ConfigurationStore&, MainWindowModel&) {});
    const bool assigned = saveScreenshot(folder, QStringLiteral("main-assigned.png"),
                                         [](ConfigurationStore& store, MainWindowModel& model) {
                                             assignSeveralActions(store);
                                             model.selectCorner(TrackpadCorner::topRight,
                                                                CornerSelectionSource::cornerTable);
                                         });
    // A document of a newer version, with an action kind this one does not know.
    const char* refused = R"({"isEnabled": true, "assignments": [{"corner": "topLeft",
        "doubleTap": {"id": "44444444-4444-4444-8444-444444444444", "kind": {"summonWindow": {}},
                      "isEnabled": true}}]})";
    const bool refusedBefore = saveScreenshot(
        folder, QStringLiteral("main-refused.png"), [](ConfigurationStore&, MainWindowModel&) {},
        refused);
    const bool refusedKept = saveScreenshot(
        folder, QStringLiteral("main-refused-kept.png"),
        [](ConfigurationStore&, MainWindowModel& model) {
            model.openActionPicker(TapPattern::doubleTap);
            model.selectAction(AssignedAction::make(ActionKind::showSpotlightSearch()));
        },
        refused);
    // A hand-edited document with seven long snippets, near what Quorelle reads back: the eighth
    // snippet would take the document past it, so that change is not saved.
    const std::string nearlyFull = nearlyFullDocument();
    const bool notSaved = saveScreenshot(
        folder, QStringLiteral("main-not-saved.png"),
        [](ConfigurationStore&, MainWindowModel& model) {
            model.selectCorner(TrackpadCorner::bottomRight, CornerSelectionSource::cornerTable);
            model.openActionPicker(TapPattern::tripleTap);
            model.selectAction(AssignedAction::make(ActionKind::textSnippet(minutes(16'000))));
        },
        nearlyFull.c_str());
    const bool picker = savePickerScreenshots(folder);
    const bool calibrationRest = saveCalibrationScreenshot(
        folder, QStringLiteral("calibration-rest.png"), CalibrationScene::rest);
    const bool calibrationCallout =
        saveCalibrationScreenshot(folder, QStringLiteral("calibration-callout.png"),
                                  CalibrationScene::callout) &&
        saveCalibrationScreenshot(folder, QStringLiteral("calibration-not-saved.png"),
                                  CalibrationScene::notSaved);
    const bool settings = saveSettingsScreenshot(folder, QStringLiteral("settings-default.png"),
                                                 SettingsScene::rest) &&
                          saveSettingsScreenshot(folder, QStringLiteral("settings-login-error.png"),
                                                 SettingsScene::loginError) &&
                          saveSettingsScreenshot(folder, QStringLiteral("settings-share-menu.png"),
                                                 SettingsScene::shareMenu) &&
                          saveSettingsScreenshot(folder, QStringLiteral("settings-not-saved.png"),
                                                 SettingsScene::notSaved);
    const bool permissions = savePermissionScreenshots(folder);
    return empty && assigned && refusedBefore && refusedKept && notSaved && picker &&
                   calibrationRest && calibrationCallout && settings && permissions
               ? 0
               : 1;
}
