/*
 * Turns a Qt key event into the kernel's code for a physical key. evdevKeyCode uses the native
 * scan code when there is one; otherwise usLayoutKeyCode looks up the Qt key, first in the fixed
 * table of keys such as Shift or Home, then among the named keys with a one-character title.
 */
#include "EvdevKeyCode.h"

#include <linux/input-event-codes.h>

#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "quorelle/config/NamedKey.h"

namespace quorelle {

namespace {

// XKB numbers its keycodes from 8, the evdev code of a key plus 8.
constexpr quint32 kXkbKeycodeOffset = 8;

// Two Qt keys may share one code: Qt reports Shift+Tab as Key_Backtab, yet it comes from the same
// key as Tab.
struct QtKeyPosition {
    int qtKey;
    unsigned int evdevCode;
};

// The keys whose Qt key is no character of their legend; the others are found by the legend.
constexpr std::array kQtKeyPositions{
    QtKeyPosition{Qt::Key_Control, KEY_LEFTCTRL},
    QtKeyPosition{Qt::Key_Shift, KEY_LEFTSHIFT},
    QtKeyPosition{Qt::Key_Alt, KEY_LEFTALT},
    QtKeyPosition{Qt::Key_AltGr, KEY_RIGHTALT},
    QtKeyPosition{Qt::Key_Meta, KEY_LEFTMETA},
    QtKeyPosition{Qt::Key_Super_L, KEY_LEFTMETA},
    QtKeyPosition{Qt::Key_Super_R, KEY_RIGHTMETA},
    QtKeyPosition{Qt::Key_Escape, KEY_ESC},
    QtKeyPosition{Qt::Key_Tab, KEY_TAB},
    QtKeyPosition{Qt::Key_Backtab, KEY_TAB},
    QtKeyPosition{Qt::Key_Backspace, KEY_BACKSPACE},
    QtKeyPosition{Qt::Key_Return, KEY_ENTER},
    QtKeyPosition{Qt::Key_Enter, KEY_KPENTER},
    QtKeyPosition{Qt::Key_Space, KEY_SPACE},
    QtKeyPosition{Qt::Key_Insert, KEY_INSERT},
    QtKeyPosition{Qt::Key_Delete, KEY_DELETE},
    QtKeyPosition{Qt::Key_Home, KEY_HOME},
    QtKeyPosition{Qt::Key_End, KEY_END},
    QtKeyPosition{Qt::Key_PageUp, KEY_PAGEUP},
    QtKeyPosition{Qt::Key_PageDown, KEY_PAGEDOWN},
    QtKeyPosition{Qt::Key_Left, KEY_LEFT},
    QtKeyPosition{Qt::Key_Right, KEY_RIGHT},
    QtKeyPosition{Qt::Key_Up, KEY_UP},
    QtKeyPosition{Qt::Key_Down, KEY_DOWN},
    QtKeyPosition{Qt::Key_Print, KEY_SYSRQ},
    QtKeyPosition{Qt::Key_Pause, KEY_PAUSE},
    QtKeyPosition{Qt::Key_Menu, KEY_COMPOSE},
    QtKeyPosition{Qt::Key_F1, KEY_F1},
    QtKeyPosition{Qt::Key_F2, KEY_F2},
    QtKeyPosition{Qt::Key_F3, KEY_F3},
    QtKeyPosition{Qt::Key_F4, KEY_F4},
    QtKeyPosition{Qt::Key_F5, KEY_F5},
    QtKeyPosition{Qt::Key_F6, KEY_F6},
    QtKeyPosition{Qt::Key_F7, KEY_F7},
    QtKeyPosition{Qt::Key_F8, KEY_F8},
    QtKeyPosition{Qt::Key_F9, KEY_F9},
    QtKeyPosition{Qt::Key_F10, KEY_F10},
    QtKeyPosition{Qt::Key_F11, KEY_F11},
    QtKeyPosition{Qt::Key_F12, KEY_F12},
};

// Qt's key of a printable character is the character itself, upper case for letters.
unsigned int usLayoutKeyCode(int qtKey) {
    const auto position = std::ranges::find(kQtKeyPositions, qtKey, &QtKeyPosition::qtKey);
    if (position != kQtKeyPositions.end()) {
        return position->evdevCode;
    }
    for (const NamedKey& key : namedKeys()) {
        // The length test keeps a longer title from matching by its first letter alone. Key_A is
        // 0x41, the value of the character A, so it matches the title "A".
        if (key.displayTitle.size() == 1 && key.displayTitle.front() == qtKey) {
            return key.evdevCode;
        }
    }
    return KEY_RESERVED;
}

}  // namespace

unsigned int evdevKeyCode(const QKeyEvent& event) {
    // The subtraction is unsigned: a scan code below 8 would wrap round to a huge number, and 8
    // itself would give 0, so all of these take the fallback. A scan code of 38 gives 30, which is
    // KEY_A.
    if (event.nativeScanCode() > kXkbKeycodeOffset) {
        return event.nativeScanCode() - kXkbKeycodeOffset;
    }
    return usLayoutKeyCode(event.key());
}

}  // namespace quorelle
