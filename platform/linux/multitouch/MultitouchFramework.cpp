// The four functions of the multitouch framework interface and our corner tap filter, the only
// symbols this library exports.

#include "quorelle/monitor/MultitouchFramework.h"

#include "DeviceDiscovery.h"
#include "DeviceList.h"
#include "OpenFailureLog.h"
#include "TouchpadDevice.h"

// Exports the symbol even when the build hides symbols by default.
#define QUORELLE_EXPORT __attribute__((visibility("default")))

namespace {

using quorelle::multitouch::TouchpadDevice;

// The cast checks nothing at run time, so the handle must really point to a TouchpadDevice. The
// exported functions test it for null before they call this.
TouchpadDevice* touchpadDevice(MTDeviceRef device) {
    return static_cast<TouchpadDevice*>(device);
}

// A null filter and a disabled one both come out as no tuning, so callers have a single way to say
// "off".
std::optional<quorelle::multitouch::CornerTapTuning> tuningOf(const MTCornerTapFilter* filter) {
    if (filter == nullptr || filter->isEnabled == 0) {
        return std::nullopt;
    }
    quorelle::multitouch::CornerTapTuning tuning;
    tuning.cornerZone = filter->cornerZone;
    tuning.doubleTapWindow = filter->doubleTapWindow;
    tuning.tripleTapWindow = filter->tripleTapWindow;
    tuning.maximumTapDuration = filter->maximumTapDuration;
    tuning.maximumTapTravel = filter->maximumTapTravel;
    tuning.isPalmRejectionEnabled = filter->isPalmRejectionEnabled != 0;
    tuning.palmContactSize = filter->palmRejectionContactSize;
    tuning.palmMinorAxis = filter->palmRejectionMinorAxis;
    tuning.palmCooldown = filter->palmRejectionCooldown;
    // Each corner has one byte of pattern bits: with only kMTDoubleTapPattern set it becomes
    // {true, false}, and with no bit set {false, false}. The tuning sets the loop's bound, so
    // cornerPatterns must have at least as many entries.
    for (std::size_t corner = 0; corner < tuning.corners.size(); ++corner) {
        const std::uint8_t patterns = filter->cornerPatterns[corner];
        tuning.corners[corner] = {(patterns & kMTDoubleTapPattern) != 0,
                                  (patterns & kMTTripleTapPattern) != 0};
    }
    return tuning;
}

}  // namespace

extern "C" {

QUORELLE_EXPORT MTDeviceArray* MTDeviceCreateList() {
    using namespace quorelle::multitouch;
    // Discovery and opening run anew on each call. The log is shared by the whole process, so a
    // node that fails again is not reported again.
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

// Null turns the filter off.
QUORELLE_EXPORT void QuorelleSetCornerTapFilter(MTDeviceRef device,
                                                const MTCornerTapFilter* filter) {
    if (device != nullptr) {
        // The filter is converted before the call, so the device is handed a tuning of its own and
        // not the caller's pointer.
        touchpadDevice(device)->setCornerTapTuning(tuningOf(filter));
    }
}

}  // extern "C"
