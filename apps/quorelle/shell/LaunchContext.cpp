/*
 * Looks for the login-item argument after the program's name, which mid(1) skips.
 */
#include "LaunchContext.h"

#include "XdgAutostartLoginItems.h"

namespace quorelle {

bool wasLaunchedAsLoginItem(const QStringList& arguments) {
    return arguments.mid(1).contains(QLatin1String(XdgAutostartLoginItems::kLoginItemArgument));
}

}  // namespace quorelle
