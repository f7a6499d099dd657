/*
 * Lists the touchpad event nodes udev knows and judges access to device nodes by opening them and
 * closing them again at once. The errno of a failed open tells a refusal from a device that is not
 * there, and the two probes map it to their own results.
 */
#include "DeviceAccessProbe.h"

#include <fcntl.h>
#include <libudev.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace quorelle {

namespace {

// Opening is the only honest test: ACLs, capabilities and security modules all take part.
int openError(const std::filesystem::path& node, int flags) {
    const int fd = ::open(node.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Read straight after open(), before another call can overwrite it.
        return errno;
    }
    ::close(fd);
    return 0;
}

bool isRefusal(int error) {
    return error == EACCES || error == EPERM;
}

}  // namespace

std::vector<std::filesystem::path> udevTouchpadNodes() {
    std::vector<std::filesystem::path> nodes;
    udev* context = udev_new();
    if (context == nullptr) {
        return nodes;
    }
    udev_enumerate* enumeration = udev_enumerate_new(context);
    udev_enumerate_add_match_subsystem(enumeration, "input");
    udev_enumerate_add_match_property(enumeration, "ID_INPUT_TOUCHPAD", "1");
    udev_enumerate_scan_devices(enumeration);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration)) {
        // Null when the device was unplugged between the scan and this lookup.
        udev_device* device =
            udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (device == nullptr) {
            continue;
        }
        const char* sysname = udev_device_get_sysname(device);
        const char* node = udev_device_get_devnode(device);
        // A parent such as "input7" has no node, and "mouse0" has one but fails the prefix test;
        // "event7" passes.
        if (sysname != nullptr && node != nullptr &&
            std::string_view(sysname).starts_with("event")) {
            // The path is copied here because udev's string goes away with the device below.
            nodes.emplace_back(node);
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumeration);
    udev_unref(context);
    return nodes;
}

TouchpadAccess probeTouchpadAccess(const std::vector<std::filesystem::path>& nodes) {
    bool refused = false;
    for (const std::filesystem::path& node : nodes) {
        const int error = openError(node, O_RDONLY);
        if (error == 0) {
            return TouchpadAccess::readable;
        }
        // Remembered across the loop, so nodes failing with ENOENT and EACCES give notReadable in
        // either order, while ENOENT alone gives notFound.
        refused = refused || isRefusal(error);
    }
    return refused ? TouchpadAccess::notReadable : TouchpadAccess::notFound;
}

VirtualKeyboardAccess probeVirtualKeyboardAccess(const std::filesystem::path& uinputNode) {
    const int error = openError(uinputNode, O_RDWR);
    if (error == 0) {
        return VirtualKeyboardAccess::ready;
    }
    // A node without its driver answers "no such device".
    if (error == ENOENT || error == ENODEV || error == ENXIO) {
        return VirtualKeyboardAccess::missing;
    }
    // Errors other than a missing device end here too, not just EACCES and EPERM.
    return VirtualKeyboardAccess::notWritable;
}

}  // namespace quorelle
