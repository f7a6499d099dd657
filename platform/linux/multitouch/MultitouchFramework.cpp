// The four functions of the multitouch framework interface, the only symbols this library
// exports.

#include "quorelle/monitor/MultitouchFramework.h"

#include "DeviceDiscovery.h"
#include "DeviceList.h"
#include "OpenFailureLog.h"
#include "TouchpadDevice.h"

#define QUORELLE_EXPORT __attribute__((visibility("default")))

namespace {

using quorelle::multitouch::TouchpadDevice;

TouchpadDevice* touchpadDevice(MTDeviceRef device) {
    return static_cast<TouchpadDevice*>(device);
}

}  // namespace

extern "C" {

QUORELLE_EXPORT MTDeviceArray* MTDeviceCreateList() {
    using namespace quorelle::multitouch;
    return DeviceList::create(openTouchpads(discoverTouchpadNodes(), processOpenFailureLog()));
}

QUORELLE_EXPORT void MTRegisterContactFrameCallback(MTDeviceRef device,
                                                    MTContactFrameCallback callback) {
    if (device != nullptr) {
        touchpadDevice(device)->setCallback(callback);
    }
}

// The mode argument has no meaning here: every device reports multitouch frames.
QUORELLE_EXPORT void MTDeviceStart(MTDeviceRef device, std::int32_t /*mode*/) {
    if (device != nullptr) {
        touchpadDevice(device)->start();
    }
}

QUORELLE_EXPORT void MTDeviceStop(MTDeviceRef device) {
    if (device != nullptr) {
        touchpadDevice(device)->stop();
    }
}

}  // extern "C"
