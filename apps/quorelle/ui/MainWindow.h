#pragma once

#include <QMainWindow>
#include <memory>

namespace quorelle {

class ConfigurationStore;
class MainWindowContent;
class MainWindowModel;
class TrackpadMonitorService;

// The configuration application's one window. It owns the window's model for as long as it
// lives; the store and the monitor belong to the application and must outlive it.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    MainWindow(ConfigurationStore& store, TrackpadMonitorService& monitor,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    MainWindowModel& model() { return *model_; }

  private:
    std::unique_ptr<MainWindowModel> model_;
    MainWindowContent* content_;
};

}  // namespace quorelle
