#pragma once

#include <QWidget>

namespace quorelle {

class GhostButton;

// The title of the main window with its two buttons for the calibration and settings screens.
// Those screens do not exist yet, so the buttons are shown disabled.
class MainWindowHeader : public QWidget {
    Q_OBJECT

  public:
    explicit MainWindowHeader(QWidget* parent = nullptr);
};

}  // namespace quorelle
