#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace quorelle {

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const;
};

using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// Connects to the named X display, or to $DISPLAY without a name, and sets the number of its
// default screen; null when no X server answers.
XcbConnection connectToDisplay(const std::optional<std::string>& displayName, int& screenNumber);

// Whether the server has the keyboard extension (XKB) and takes it on this connection, which
// every XKB request needs first.
bool usesKeyboardExtension(xcb_connection_t* connection);

// The root window of screen `screenNumber`, if the display has that screen.
std::optional<std::uint32_t> rootWindow(xcb_connection_t* connection, int screenNumber);

}  // namespace quorelle
