/*
 * Lists the touchpad nodes udev knows, probes each by opening it, and looks up axis fuzz for a pad
 * that is already open. The nodes found by the scan are the input of the probing step, which turns
 * the usable ones into devices; the fuzz lookup stands apart and starts from a file descriptor. No
 * state is shared: each function makes its own udev context where it needs one.
 */
#include "DeviceDiscovery.h"

#include <libudev.h>
#include <linux/input.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "EvdevTouchpad.h"
#include "TouchpadCopyMark.h"

namespace quorelle::multitouch {

namespace {

// One deleter serves all three udev types by overload. unique_ptr skips it for null, so a failed
// udev call needs no cleanup.
struct UdevReleaser {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
    void operator()(udev_device* device) const { udev_device_unref(device); }
};
template <typename T>
using UdevPointer = std::unique_ptr<T, UdevReleaser>;

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Gives nothing if the device can no longer be looked up, for instance when unplugged after the
// scan. A missing node path or property reaches touchpadNode as an empty string.
std::optional<TouchpadNode> nodeOfDevice(udev* context, const char* syspath) {
    const UdevPointer<udev_device> device(udev_device_new_from_syspath(context, syspath));
    if (!device) {
        return std::nullopt;
    }
    return touchpadNode(orEmpty(udev_device_get_devnode(device.get())),
                        orEmpty(udev_device_get_property_value(device.get(), "ID_INPUT_TOUCHPAD")));
}

}  // namespace

std::vector<TouchpadNode> discoverTouchpadNodes() {
    const UdevPointer<udev> context(udev_new());
    if (!context) {
        return {};
    }
    const UdevPointer<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    if (!enumeration) {
        return {};
    }
    udev_enumerate_add_match_subsystem(enumeration.get(), "input");
    udev_enumerate_add_match_property(enumeration.get(), "ID_INPUT_TOUCHPAD", "1");
    udev_enumerate_scan_devices(enumeration.get());

    std::vector<TouchpadNode> nodes;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        if (auto node = nodeOfDevice(context.get(), udev_list_entry_get_name(entry))) {
            nodes.push_back(std::move(*node));
        }
    }
    // The result follows deviceID whatever order udev lists the devices in.
    std::ranges::sort(nodes, {}, &TouchpadNode::deviceID);
    return nodes;
}

std::vector<std::unique_ptr<TouchpadDevice>> openTouchpads(const std::vector<TouchpadNode>& nodes,
                                                           OpenFailureLog& log) {
    std::vector<std::unique_ptr<TouchpadDevice>> devices;
    for (const TouchpadNode& node : nodes) {
        int error = 0;
        // Lives for one pass of the loop only, so the node is closed again before the next one is
        // opened.
        const auto touchpad = EvdevTouchpad::open(node.path, error);
        if (!touchpad) {
            log.report(node.path, error);
            continue;
        }
        // The copy a corner tap filter makes of a pad is the pad once more.
        if (isTouchpadCopy(touchpad->phys())) {
            continue;
        }
        TouchpadDescription description = touchpad->description();
        if (const auto reason = description.unusableReason(); !reason.empty()) {
            log.reportUnusable(node.path, touchpad->name(), reason);
            continue;
        }
        // The description is moved from here, so its check has to come first.
        devices.push_back(std::make_unique<TouchpadDevice>(node, std::move(description), log));
    }
    return devices;
}

std::map<unsigned int, int> libinputFuzzOf(int fd) {
    std::map<unsigned int, int> fuzz;
    struct stat status {};
    const UdevPointer<udev> context(udev_new());
    if (::fstat(fd, &status) != 0 || !context) {
        return fuzz;
    }
    // Looks the device up by the number of the open character device, so no path is needed.
    const UdevPointer<udev_device> device(
        udev_device_new_from_devnum(context.get(), 'c', status.st_rdev));
    if (!device) {
        return fuzz;
    }
    for (unsigned int code = 0; code < ABS_CNT; ++code) {
        char name[32];
        // Two lower-case hex digits: ABS_X (0) gives LIBINPUT_FUZZ_00, ABS_MT_POSITION_X (0x35)
        // gives LIBINPUT_FUZZ_35.
        std::snprintf(name, sizeof name, "LIBINPUT_FUZZ_%02x", code);
        // An axis without the property gets no entry, which differs from an entry of 0.
        if (const char* value = udev_device_get_property_value(device.get(), name)) {
            fuzz[code] = std::atoi(value);
        }
    }
    return fuzz;
}

}  // namespace quorelle::multitouch
