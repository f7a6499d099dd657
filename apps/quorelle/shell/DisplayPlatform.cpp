/*
 * Sets QT_QPA_PLATFORM to xcb on GNOME when X11 and Wayland displays are both named.
 */
#include "DisplayPlatform.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace quorelle {

void chooseDisplayPlatform() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return;
    }
    // Whole entries are compared: "ubuntu:GNOME" matches, "GNOME-Classic" alone does not.
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    if (desktops.contains("GNOME")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

}  // namespace quorelle
