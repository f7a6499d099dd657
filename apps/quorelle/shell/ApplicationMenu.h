#pragma once

#include <functional>

class QMenu;
class QMenuBar;

namespace quorelle {

struct ApplicationMenuCommands {
    std::function<void()> showAbout;
    std::function<void()> checkForUpdates;
    std::function<void()> quit;
};

// The application's one menu, "Quorelle": about, the update check and quit. The application has
// one window, so there is deliberately no command that opens another.
QMenu* addApplicationMenu(QMenuBar& menuBar, ApplicationMenuCommands commands);

}  // namespace quorelle
