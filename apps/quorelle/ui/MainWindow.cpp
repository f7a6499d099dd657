#include "MainWindow.h"

#include <QResizeEvent>
#include <QScrollArea>

#include "ActionPickerSheet.h"
#include "CalibrationSheet.h"
#include "MainWindowContent.h"
#include "SettingsSheet.h"
#include "ThemePainting.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/screens/MainWindowModel.h"
#include "quorelle/screens/WindowSizing.h"

namespace quorelle {

MainWindow::MainWindow(ConfigurationStore& store, TrackpadMonitorService& monitor,
                       SheetServices services, QWidget* parent)
    : QMainWindow(parent),
      store_(store),
      monitor_(monitor),
      services_(std::move(services)),
      model_(std::make_unique<MainWindowModel>(store, monitor, services_.analytics)),
      content_(new MainWindowContent(*model_, this)) {
    setWindowTitle(QStringLiteral("Quorelle"));
    // The minimum is the content's, below the menu bar; the window adds the bar's height. On a
    // screen too short for it the window is made smaller and the content scrolls, as wide as
    // the room the scroll bar leaves, so that its padding stays beside the bar.
    const QSize minimum = ThemePainting::size(WindowSizing::minimumSize).toSize();
    content_->setMinimumHeight(minimum.height());
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The content's controls take the focus; the area scrolls to the one that has it.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidget(content_);
    scrollArea->setMinimumSize(minimum);
    scrollArea->viewport()->installEventFilter(this);
    setCentralWidget(scrollArea);
    model_->setOnChange([this] { refresh(); });
    connect(content_, &MainWindowContent::fixPermissionsClicked, this, [this] {
        if (services_.fixPermissions) {
            services_.fixPermissions();
        }
    });
    connect(content_, &MainWindowContent::enableShellExtensionClicked, this, [this] {
        if (services_.enableShellExtension) {
            services_.enableShellExtension();
        }
    });
}

// The sheets call back into the model and the content refers to it, so they go first. An open
// calibration sheet takes the helper's suppression away as it goes.
MainWindow::~MainWindow() {
    delete actionPicker_;
    delete calibration_;
    delete settings_;
    delete content_;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == content_->parentWidget()) {
        content_->setVisibleHeight(static_cast<QResizeEvent*>(event)->size().height());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    model_->appear();
}

void MainWindow::refresh() {
    content_->refresh();
    presentActionPicker();
    presentCalibration();
    presentSettings();
}

// Each request is a new opening with a fresh picker; a request that is gone closes its picker.
// The picker goes later, not at once: its own click may be what ended the request.
void MainWindow::presentActionPicker() {
    const std::optional<ActionPickerRequest>& request = model_->actionRequest();
    if (actionPicker_ && (!request || actionPicker_->model().request().id != request->id)) {
        actionPicker_->hide();
        actionPicker_->deleteLater();
        actionPicker_.clear();
    }
    if (!request || actionPicker_) {
        return;
    }
    actionPicker_ =
        new ActionPickerSheet(std::make_unique<ActionPickerModel>(
                                  *request, services_.pickerEnvironment(), services_.analytics,
                                  [this](std::optional<AssignedAction> action) {
                                      model_->selectAction(std::move(action));
                                  },
                                  [this] { model_->closeActionPicker(); }),
                              this);
    actionPicker_->open();
}

// The sheet explains a drawing that stays still in the words the window uses for the touchpad.
void MainWindow::presentCalibration() {
    const std::optional<HelperStatus>& helper = model_->helperStatus();
    const std::optional<TouchpadAccess> touchpad =
        helper ? std::optional(helper->touchpad) : std::nullopt;
    if (calibration_) {
        calibration_->model().setTouchpadAccess(touchpad);
    }
    if (!model_->isShowingCalibration() || calibration_) {
        return;
    }
    calibration_ = new CalibrationSheet(
        store_.configuration().recognizer, monitor_, services_.queue, services_.analytics,
        services_.setActionsSuppressed,
        [this](const RecognizerSettings& settings) { return model_->saveCalibration(settings); },
        [this] { return model_->resetCalibration(); }, this);
    calibration_->model().setTouchpadAccess(touchpad);
    connect(calibration_, &QDialog::finished, this, [this] {
        calibration_->deleteLater();
        calibration_.clear();
        model_->setShowingCalibration(false);
    });
    calibration_->open();
}

void MainWindow::presentSettings() {
    if (!model_->isShowingSettings() || settings_) {
        return;
    }
    settings_ =
        new SettingsSheet(store_, services_.queue, services_.settings, services_.analytics, this);
    connect(settings_, &QDialog::finished, this, [this] {
        settings_->deleteLater();
        settings_.clear();
        model_->setShowingSettings(false);
    });
    settings_->open();
}

}  // namespace quorelle
