/*
 * Presents a vector of owned devices as the C array callers see, with a release function that
 * deletes the whole list.
 */
#include "DeviceList.h"

#include <utility>

namespace quorelle::multitouch {

MTDeviceArray* DeviceList::create(std::vector<std::unique_ptr<TouchpadDevice>> devices) {
    return new DeviceList(std::move(devices));
}

DeviceList::DeviceList(std::vector<std::unique_ptr<TouchpadDevice>> devices)
    : MTDeviceArray{}, devices_(std::move(devices)) {
    for (const auto& device : devices_) {
        references_.push_back(device.get());
    }
    // Taken only after the loop, because push_back may move the storage that elements points to.
    count = static_cast<long>(references_.size());
    elements = references_.data();
    release = &DeviceList::releaseList;
}

void DeviceList::releaseList(MTDeviceArray* array) {
    delete static_cast<DeviceList*>(array);
}

}  // namespace quorelle::multitouch
