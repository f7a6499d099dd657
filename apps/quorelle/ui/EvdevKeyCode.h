#pragma once

class QKeyEvent;

namespace quorelle {

// The evdev code of the key a key event comes from: where the key sits on the keyboard, not the
// character a layout makes of it, so that a combination recorded on a German layout presses the
// same keys on any other. Under X11 and Wayland the event's native scan code is the XKB keycode,
// the evdev code plus 8. Where the platform gives no scan code (Qt's offscreen platform, events
// a program makes up) the key is placed where Qt's key sits on a US layout. 0, the kernel's
// KEY_RESERVED, when neither tells.
unsigned int evdevKeyCode(const QKeyEvent& event);

}  // namespace quorelle
