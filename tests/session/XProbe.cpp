// Tells what an X client sees of the keyboard, for the desktop-session tests.
//
//   quorelle-x-probe state      prints "group=N alt=down|up": the XKB group (the layout) in
//                               force and whether Alt is among the modifiers a key would carry
//   quorelle-x-probe keyboard   prints "grabbed" while another client holds the keyboard (a
//                               window manager's application switcher does), else "free"
//   quorelle-x-probe layouts    prints the number of layouts (XKB groups) of the core keyboard's
//                               keymap
//   quorelle-x-probe source     prints the name of the keyboard whose keymap the core keyboard
//                               has taken on, the one that typed last
//
// Exit status 1 when there is no X server on $DISPLAY.
#include <xcb/xcb.h>
#include <xcb/xinput.h>
// The XKB protocol header names a structure member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

bool usesKeyboardExtension(xcb_connection_t* connection) {
    Owned<xcb_xkb_use_extension_reply_t> extension(
        xcb_xkb_use_extension_reply(
            connection,
            xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
            nullptr),
        &std::free);
    return extension && extension->supported;
}

int printState(xcb_connection_t* connection) {
    Owned<xcb_xkb_get_state_reply_t> state(nullptr, &std::free);
    if (usesKeyboardExtension(connection)) {
        state.reset(xcb_xkb_get_state_reply(
            connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    }
    if (!state) {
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

int printLayouts(xcb_connection_t* connection) {
    Owned<xcb_xkb_get_controls_reply_t> controls(nullptr, &std::free);
    if (usesKeyboardExtension(connection)) {
        controls.reset(xcb_xkb_get_controls_reply(
            connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    }
    if (!controls) {
        std::cerr << "quorelle-x-probe: the server has no XKB\n";
        return 1;
    }
    std::cout << static_cast<int>(controls->numGroups) << "\n";
    return 0;
}

// The core keyboard's key class names the device it was copied from.
int printSource(xcb_connection_t* connection) {
    Owned<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 0),
                                         nullptr),
        &std::free);
    Owned<xcb_input_xi_query_device_reply_t> devices(
        version
            ? xcb_input_xi_query_device_reply(
                  connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr)
            : nullptr,
        &std::free);
    if (!devices) {
        std::cerr << "quorelle-x-probe: the server has no XInput 2\n";
        return 1;
    }
    std::optional<xcb_input_device_id_t> source;
    for (auto device = xcb_input_xi_query_device_infos_iterator(devices.get());
         device.rem > 0 && !source; xcb_input_xi_device_info_next(&device)) {
        if (device.data->type != XCB_INPUT_DEVICE_TYPE_MASTER_KEYBOARD) {
            continue;
        }
        for (auto deviceClass = xcb_input_xi_device_info_classes_iterator(device.data);
             deviceClass.rem > 0; xcb_input_device_class_next(&deviceClass)) {
            if (deviceClass.data->type == XCB_INPUT_DEVICE_CLASS_TYPE_KEY) {
                source = deviceClass.data->sourceid;
            }
        }
    }
    for (auto device = xcb_input_xi_query_device_infos_iterator(devices.get()); device.rem > 0;
         xcb_input_xi_device_info_next(&device)) {
        if (source == device.data->deviceid) {
            std::cout << std::string(xcb_input_xi_device_info_name(device.data),
                                     xcb_input_xi_device_info_name_length(device.data))
                      << "\n";
            return 0;
        }
    }
    std::cerr << "quorelle-x-probe: the core keyboard names no source\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc == 2 ? argv[1] : "";
    if (command != "state" && command != "keyboard" && command != "layouts" &&
        command != "source") {
        std::cerr << "usage: quorelle-x-probe state|keyboard|layouts|source\n";
        return 64;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::cerr << "quorelle-x-probe: no X server\n";
        xcb_disconnect(connection);
        return 1;
    }
    int status = 0;
    if (command == "state") {
        status = printState(connection);
    } else if (command == "keyboard") {
        status = printKeyboard(connection);
    } else if (command == "layouts") {
        status = printLayouts(connection);
    } else {
        status = printSource(connection);
    }
    xcb_disconnect(connection);
    return status;
}
