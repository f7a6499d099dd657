#pragma once

#include <QWidget>

namespace quorelle {

class GhostButton;

// The title of the main window with its two buttons for the calibration and settings screens.
class MainWindowHeader : public QWidget {
    Q_OBJECT

  public:
    explicit MainWindowHeader(QWidget* parent = nullptr);

  Q_SIGNALS:
    void calibrateClicked();
    void settingsClicked();
};

}  // namespace quorelle
