#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "SheetServices.h"

namespace quorelle {

class ActionPickerSheet;
class CalibrationSheet;
class SettingsSheet;
class ConfigurationStore;
class MainWindowContent;
class MainWindowModel;
class TrackpadMonitorService;

// The configuration application's one window. It owns the window's model for as long as it
// lives, and shows the sheet the model asks for; the store, the monitor and the services belong
// to the application and must outlive it.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    MainWindow(ConfigurationStore& store, TrackpadMonitorService& monitor, SheetServices services,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    MainWindowModel& model() { return *model_; }

  protected:
    // Tells the content the height of the scroll area it is seen in.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void refresh();
    void presentActionPicker();
    void presentCalibration();
    void presentSettings();

    ConfigurationStore& store_;
    TrackpadMonitorService& monitor_;
    SheetServices services_;
    std::unique_ptr<MainWindowModel> model_;
    MainWindowContent* content_;
    QPointer<ActionPickerSheet> actionPicker_;
    QPointer<CalibrationSheet> calibration_;
    QPointer<SettingsSheet> settings_;
};

}  // namespace quorelle
