#pragma once

namespace quorelle {

// Chooses the Qt platform the window is shown on, before the application object exists, unless
// the person chose one (QT_QPA_PLATFORM). On GNOME's Wayland session the window goes through
// XWayland: GNOME's compositor draws no title bars for Wayland windows, and Qt's own drawing of
// one looks foreign there, while an X11 window gets GNOME's own. Elsewhere Qt's choice stands:
// a native Wayland window where Qt's Wayland platform is installed.
void chooseDisplayPlatform();

}  // namespace quorelle
