#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "FileDescriptor.h"

struct libevdev;

namespace quorelle::kerneltest {

// Reads the copy of a touchpad that the helper writes for the desktop, to time how long a
// frame of the pad takes to reach it.
class ForwardingProbe {
  public:
    explicit ForwardingProbe(const std::string& node);

    // Waits up to a second for the report in which the copy's slot 0 has `x` and returns its
    // time in microseconds of CLOCK_MONOTONIC; throws when none comes.
    std::int64_t waitForX(int x);

  private:
    struct FreeDevice {
        void operator()(libevdev* device) const;
    };
    multitouch::FileDescriptor fd_;
    std::unique_ptr<libevdev, FreeDevice> device_;
};

}  // namespace quorelle::kerneltest
