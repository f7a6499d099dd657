/*
 * Loads the multitouch library at run time, finds its functions by name and connects one callback
 * to every device it lists. What start acquires is kept in members, and release gives it back in
 * reverse: callbacks and devices first, then the list, then the library. A start that fails leaves
 * nothing held. After a successful one, release must run before the next start, which overwrites
 * the stored handles.
 */
#include "quorelle/monitor/MultitouchBinding.h"

#include <dlfcn.h>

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

}  // namespace

std::optional<MultitouchStartFailure> MultitouchBinding::start(const std::string& path,
                                                               MTContactFrameCallback callback) {
    // RTLD_NOW resolves the library's undefined symbols during the load, so an unresolved one
    // fails here and not at a later call.
    library_ = dlopen(path.c_str(), RTLD_NOW);
    if (library_ == nullptr) {
        return MultitouchStartFailure{"Could not load multitouch framework",
                                      "Could not load MultitouchSupport.framework"};
    }

    MultitouchFunctions functions;
    if (auto error = loadFunctions(library_, functions)) {
        release();
        return MultitouchStartFailure{"Private multitouch setup failed",
                                      "Private multitouch setup failed: " + *error};
    }
    registerCallback_ = functions.registerCallback;
    stopDevice_ = functions.stopDevice;

    deviceList_ = functions.createList();
    const long count = deviceList_ != nullptr ? deviceList_->count : 0;
    if (count < 1) {
        // The library is already open and the list may exist, so both go back before the failure
        // is returned.
        release();
        return MultitouchStartFailure{"No multitouch devices found", "No multitouch devices found",
                                      true};
    }

    for (long index = 0; index < count; ++index) {
        MTDeviceRef device = deviceList_->elements[index];
        if (device == nullptr) {
            continue;
        }
        // Recorded before it is started, so release covers every device that was handed the
        // callback.
        devices_.push_back(device);
        registerCallback_(device, callback);
        functions.startDevice(device, 0);
    }
    // The length of the list, null entries included, so it can exceed the number of devices
    // started.
    listedDeviceCount_ = count;
    return std::nullopt;
}

// Can be repeated: after one pass the device list is empty and the pointers are null, so a second
// pass does nothing.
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
    // Unloaded last, because the function pointers used above point into this library.
    if (library_ != nullptr) {
        dlclose(library_);
        library_ = nullptr;
    }
}

}  // namespace quorelle
