#include "TouchpadWatcher.h"

#include <libudev.h>

#include <QtGlobal>

#include "TouchpadChange.h"

namespace quorelle {
namespace {

DeviceProperties propertiesOf(udev_device* device) {
    DeviceProperties properties;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_device_get_properties_list_entry(device)) {
        properties.emplace(udev_list_entry_get_name(entry), udev_list_entry_get_value(entry));
    }
    return properties;
}

}  // namespace

void TouchpadWatcher::UdevDeleter::operator()(udev* context) const {
    udev_unref(context);
}

void TouchpadWatcher::UdevDeleter::operator()(udev_monitor* monitor) const {
    udev_monitor_unref(monitor);
}

TouchpadWatcher::TouchpadWatcher(Notify notify) : notify_(std::move(notify)) {
    if (!openMonitor()) {
        qInfo("No udev monitor: touchpads that come or go are not noticed");
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(monitor_.get()),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readDeviceEvent(); });
}

// Members go in reverse order: the notifier stops before the monitor closes its descriptor, and
// the monitor goes before its udev context.
TouchpadWatcher::~TouchpadWatcher() = default;

bool TouchpadWatcher::openMonitor() {
    udev_.reset(udev_new());
    if (!udev_) {
        return false;
    }
    // The "udev" source delivers events after the rules have run, so ID_INPUT_TOUCHPAD is already
    // set; the raw "kernel" source would lack it.
    monitor_.reset(udev_monitor_new_from_netlink(udev_.get(), "udev"));
    return monitor_ &&
           udev_monitor_filter_add_match_subsystem_devtype(monitor_.get(), "input", nullptr) >= 0 &&
           udev_monitor_enable_receiving(monitor_.get()) >= 0;
}

void TouchpadWatcher::readDeviceEvent() {
    udev_device* device = udev_monitor_receive_device(monitor_.get());
    if (!device) {
        return;
    }
    // The input device above the event node says where it is attached.
    udev_device* input = udev_device_get_parent_with_subsystem_devtype(device, "input", nullptr);
    const char* phys = input != nullptr ? udev_device_get_sysattr_value(input, "phys") : nullptr;
    const bool touchpadChanged =
        changes_.followEvent(propertiesOf(device), phys != nullptr ? phys : "");
    udev_device_unref(device);
    if (touchpadChanged) {
        notify_("device change");
    }
}

}  // namespace quorelle
