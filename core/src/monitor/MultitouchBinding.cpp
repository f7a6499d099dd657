#include "quorelle/monitor/MultitouchBinding.h"

#include <dlfcn.h>

#include <string>

#include "quorelle/gesture/FrameTime.h"

namespace quorelle {

namespace {

// Only registerCallback and stopDevice are copied into members, since release needs them later;
// the other two are used within start alone.
struct MultitouchFunctions {
    MTDeviceCreateListFunction createList = nullptr;
    MTRegisterContactFrameCallbackFunction registerCallback = nullptr;
    MTDeviceStartFunction startDevice = nullptr;
    MTDeviceStopFunction stopDevice = nullptr;
};

// The function `name` of the loaded library, or the description of why it is not there.
template <typename Function>
std::optional<std::string> loadSymbol(void* library, const char* name, Function& function) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        return "missing symbol " + std::string(name);
    }
    // The type comes from the member passed in and is not checked against the library, so a wrong
    // declaration would only show when the function is called.
    function = reinterpret_cast<Function>(symbol);
    return std::nullopt;
}

// Looks the four functions up in this order and stops at the first one missing.
std::optional<std::string> loadFunctions(void* library, MultitouchFunctions& functions) {
    if (auto error = loadSymbol(library, "MTDeviceCreateList", functions.createList)) {
        return error;
    }
    if (auto error =
            loadSymbol(library, "MTRegisterContactFrameCallback", functions.registerCallback)) {
        return error;
    }
    if (auto error = loadSymbol(library, "MTDeviceStart", functions.startDevice)) {
        return error;
    }
    return loadSymbol(library, "MTDeviceStop", functions.stopDevice);
}

std::int64_t microseconds(double seconds) {
    return toFrameTime(seconds).count();
}

MTCornerTapFilter cornerTapFilterRecord(const CornerTapFilterSettings& settings) {
    const RecognizerConfiguration& recognizer = settings.recognizer;
    MTCornerTapFilter record{};
    record.isEnabled = settings.isEnabled ? 1 : 0;
    record.cornerZone = recognizer.cornerZone;
    record.doubleTapWindow = microseconds(recognizer.doubleTapWindow);
    record.tripleTapWindow = microseconds(recognizer.tripleTapWindow);
    record.maximumTapDuration = microseconds(recognizer.maximumTapDuration);
    record.maximumTapTravel = recognizer.maximumTapTravel;
    record.isPalmRejectionEnabled = recognizer.isPalmRejectionEnabled ? 1 : 0;
    record.palmRejectionContactSize = recognizer.palmRejectionContactSize;
    record.palmRejectionMinorAxis = recognizer.palmRejectionMinorAxis;
    record.palmRejectionCooldown = microseconds(recognizer.palmRejectionCooldown);
    for (std::size_t corner = 0; corner < settings.corners.size(); ++corner) {
        const CornerTapPatterns& patterns = settings.corners[corner];
        record.cornerPatterns[corner] =
            static_cast<std::uint8_t>((patterns.doubleTap ? kMTDoubleTapPattern : 0) |
                                      (patterns.tripleTap ? kMTTripleTapPattern : 0));
    }
    return record;
}

}  // namespace

std::optional<MultitouchStartFailure> MultitouchBinding::start(const std::string& path,
                                                               MTContactFrameCallback callback) {
    library_ = dlopen(path.c_str(), RTLD_NOW);
    if (library_ == nullptr) {
        // The loader's reason names the file and what kept it from loading: missing, not a
        // library, a library it needs missing.
        return MultitouchStartFailure{
            "Could not load multitouch framework",
            "Could not load the multitouch framework: " + std::string(dlerror())};
    }

    MultitouchFunctions functions;
    if (auto error = loadFunctions(library_, functions)) {
        release();
        return MultitouchStartFailure{"Private multitouch setup failed",
                                      "Private multitouch setup failed: " + *error};
    }
    registerCallback_ = functions.registerCallback;
    stopDevice_ = functions.stopDevice;
    setCornerTapFilter_ = reinterpret_cast<MTSetCornerTapFilterFunction>(
        dlsym(library_, kCornerTapFilterFunctionName));

    deviceList_ = functions.createList();
    const long count = deviceList_ != nullptr ? deviceList_->count : 0;
    if (count < 1) {
        release();
        return MultitouchStartFailure{"No multitouch devices found", "No multitouch devices found",
                                      true};
    }

    for (long index = 0; index < count; ++index) {
        MTDeviceRef device = deviceList_->elements[index];
        if (device == nullptr) {
            continue;
        }
        devices_.push_back(device);
        registerCallback_(device, callback);
        if (setCornerTapFilter_ != nullptr) {
            const MTCornerTapFilter record = cornerTapFilterRecord(cornerTapFilter_);
            setCornerTapFilter_(device, &record);
        }
        functions.startDevice(device, 0);
    }
    listedDeviceCount_ = count;
    return std::nullopt;
}

void MultitouchBinding::release() {
    for (MTDeviceRef device : devices_) {
        if (registerCallback_ != nullptr) {
            registerCallback_(device, nullptr);
        }
        if (stopDevice_ != nullptr) {
            stopDevice_(device);
        }
    }
    devices_.clear();
    if (deviceList_ != nullptr) {
        deviceList_->release(deviceList_);
        deviceList_ = nullptr;
    }
    registerCallback_ = nullptr;
    stopDevice_ = nullptr;
    setCornerTapFilter_ = nullptr;
    if (library_ != nullptr) {
        dlclose(library_);
        library_ = nullptr;
    }
}

void MultitouchBinding::setCornerTapFilter(const CornerTapFilterSettings& settings) {
    cornerTapFilter_ = settings;
    if (setCornerTapFilter_ == nullptr) {
        return;
    }
    const MTCornerTapFilter record = cornerTapFilterRecord(settings);
    for (MTDeviceRef device : devices_) {
        setCornerTapFilter_(device, &record);
    }
}

}  // namespace quorelle
