#pragma once

#include <memory>
#include <vector>

#include "TouchpadDevice.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle::multitouch {

// The device list MTDeviceCreateList hands out. It owns its devices; its release stops
// any that still run and frees them with the list.
class DeviceList : public MTDeviceArray {
  public:
    static MTDeviceArray* create(std::vector<std::unique_ptr<TouchpadDevice>> devices);

  private:
    explicit DeviceList(std::vector<std::unique_ptr<TouchpadDevice>> devices);
    static void releaseList(MTDeviceArray* array);

    std::vector<std::unique_ptr<TouchpadDevice>> devices_;
    std::vector<MTDeviceRef> references_;
};

}  // namespace quorelle::multitouch
