#pragma once

#include <QSocketNotifier>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "XcbConnection.h"
#include "XkbKeymap.h"
#include "XkbRulesNamesProperty.h"
#include "quorelle/ports/Logger.h"

namespace quorelle {

// Gives the X input devices of one name (the helper's virtual keyboard) the keymap of the
// session's core keyboard, and keeps them so.
//
// The X server gives a keyboard that appears after the session set its layouts (setxkbmap) the
// server's default keymap, and when a keyboard types, the core keyboard takes on that
// keyboard's keymap: the helper's keys would take the person's other layouts away, the layout
// switch would then do nothing, and the helper's own keys could switch the layout. The server
// also writes what it set the new keyboard up with into the root window's _XKB_RULES_NAMES,
// where the session's layouts were recorded, which the layout switch reads and setxkbmap starts
// from. GNOME and KDE give every new keyboard their layouts; bare window managers (openbox, i3)
// do not.
//
// A device of the name gets the keymap when it appears (XInput 2 hierarchy events), and again
// whenever the core keyboard's keymap changes (the person sets other layouts; another keyboard
// types): each time it differs from the core keyboard's in its keys or names. When the server
// refuses a keymap, that is logged once, and the same keymap is not tried again. A change of
// _XKB_RULES_NAMES that comes with such a device is undone; any other is the session's. Main
// thread.
class XkbKeymapMirror {
  public:
    // Null when no X server answers or it lacks the keyboard extension or XInput 2.
    static std::unique_ptr<XkbKeymapMirror> connect(
        std::string deviceName, Logger& logger,
        const std::optional<std::string>& displayName = std::nullopt);
    XkbKeymapMirror(const XkbKeymapMirror&) = delete;
    XkbKeymapMirror& operator=(const XkbKeymapMirror&) = delete;
    ~XkbKeymapMirror();

  private:
    // What one read of the socket told.
    struct Changes {
        bool devicesAppeared = false;
        bool coreKeymapChanged = false;
        bool rulesNamesChanged = false;

        bool any() const { return devicesAppeared || coreKeymapChanged || rulesNamesChanged; }
    };

    XkbKeymapMirror(XcbConnection connection, std::uint8_t inputOpcode,
                    std::uint8_t keyboardEventBase, XkbRulesNamesProperty rulesNames,
                    std::string deviceName, Logger& logger);

    void takeEvents();
    Changes readChanges();
    void follow(const Changes& changes);
    void followRulesNames(bool aDeviceAppeared);
    void findDevices();
    void mirrorInto(std::uint16_t device);

    XcbConnection connection_;
    std::uint8_t inputOpcode_;
    std::uint8_t keyboardEventBase_;
    XkbRulesNamesProperty rulesNames_;
    // _XKB_RULES_NAMES as the session set it.
    std::optional<std::string> sessionRulesNames_;
    std::string deviceName_;
    CategoryLogger logger_;
    std::set<std::uint16_t> devices_;
    // The core keyboard's keymap last given to each device, so that one the server refused is
    // not sent again and again.
    std::map<std::uint16_t, XkbKeymap> given_;
    bool isFailing_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorelle
