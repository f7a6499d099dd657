#pragma once

#include <QStringList>

namespace quorelle {

// True when the desktop's autostart entry opened the application at login: the entry passes
// XdgAutostartLoginItems::kLoginItemArgument. `arguments` starts with the program's name.
bool wasLaunchedAsLoginItem(const QStringList& arguments);

}  // namespace quorelle
