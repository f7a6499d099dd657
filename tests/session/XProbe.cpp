// Tells what an X client sees of the keyboard, for the desktop-session tests.
//
//   quorelle-x-probe state      prints "group=N alt=down|up": the XKB group (the layout) in
//                               force and whether Alt is among the modifiers a key would carry
//   quorelle-x-probe keyboard   prints "grabbed" while another client holds the keyboard (a
//                               window manager's application switcher does), else "free"
//
// Exit status 1 when there is no X server on $DISPLAY.
#include <xcb/xcb.h>
// The XKB protocol header names a structure member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

int printState(xcb_connection_t* connection) {
    Owned<xcb_xkb_use_extension_reply_t> extension(
        xcb_xkb_use_extension_reply(
            connection,
            xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
            nullptr),
        &std::free);
    Owned<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD),
                                nullptr),
        &std::free);
    if (!extension || !extension->supported || !state) {
        std::cerr << "quorelle-x-probe: the server has no XKB\n";
        return 1;
    }
    const bool alt = (state->mods & XCB_MOD_MASK_1) != 0;
    std::cout << "group=" << static_cast<int>(state->group) << " alt=" << (alt ? "down" : "up")
              << "\n";
    return 0;
}

int printKeyboard(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    Owned<xcb_grab_keyboard_reply_t> grab(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, screen->root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    if (!grab) {
        return 1;
    }
    if (grab->status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    std::cout << (grab->status == XCB_GRAB_STATUS_ALREADY_GRABBED ? "grabbed" : "free") << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc == 2 ? argv[1] : "";
    if (command != "state" && command != "keyboard") {
        std::cerr << "usage: quorelle-x-probe state|keyboard\n";
        return 64;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::cerr << "quorelle-x-probe: no X server\n";
        xcb_disconnect(connection);
        return 1;
    }
    const int status = command == "state" ? printState(connection) : printKeyboard(connection);
    xcb_disconnect(connection);
    return status;
}
