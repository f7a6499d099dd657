#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/monitor/CornerTapFilterSettings.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle {

// Why the devices could not be started, in the words the monitor shows and logs.
struct MultitouchStartFailure {
    std::string statusMessage;
    std::string logMessage;
    // Nothing is broken: there is simply no pad, say after the last one was unplugged.
    bool noDevicesFound = false;
};

// The monitor's hold on the multitouch framework library: the library loaded by path, the
// device list it returned and the devices registered and started from that list.
class MultitouchBinding {
  public:
    MultitouchBinding() = default;
    MultitouchBinding(const MultitouchBinding&) = delete;
    MultitouchBinding& operator=(const MultitouchBinding&) = delete;
    ~MultitouchBinding() { release(); }

    // From the released state: loads the library at `path`, takes a fresh device list and
    // registers `callback` with every device in it before starting the device. On failure
    // nothing is held.
    std::optional<MultitouchStartFailure> start(const std::string& path,
                                                MTContactFrameCallback callback);
    // Unregisters and stops every device, releases the list and closes the library. Does
    // nothing for what is not held, so it is safe to call at any time.
    void release();
    // Hands the filter to every device now, if a library that knows it is loaded, and to every
    // device of every later start before it starts. Libraries without it leave the desktop
    // reading the pad as it is.
    void setCornerTapFilter(const CornerTapFilterSettings& settings);

    // Elements of the device list of the last successful start, null entries included.
    long listedDeviceCount() const { return listedDeviceCount_; }

  private:
    void* library_ = nullptr;
    MTDeviceArray* deviceList_ = nullptr;
    long listedDeviceCount_ = 0;
    std::vector<MTDeviceRef> devices_;
    MTRegisterContactFrameCallbackFunction registerCallback_ = nullptr;
    MTDeviceStopFunction stopDevice_ = nullptr;
    MTSetCornerTapFilterFunction setCornerTapFilter_ = nullptr;
    CornerTapFilterSettings cornerTapFilter_;
};

}  // namespace quorelle
