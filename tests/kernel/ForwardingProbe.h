#pragma once

#include <cstdint>
#include <string>

struct libevdev;

namespace quorelle::kerneltest {

// Reads the copy of a touchpad that the helper writes for the desktop, to time how long a
// frame of the pad takes to reach it.
class ForwardingProbe {
  public:
    explicit ForwardingProbe(const std::string& node);
    ForwardingProbe(const ForwardingProbe&) = delete;
    ForwardingProbe& operator=(const ForwardingProbe&) = delete;
    ~ForwardingProbe();

    // Waits up to a second for the report in which the copy's slot 0 has `x` and returns its
    // time in microseconds of CLOCK_MONOTONIC; throws when none comes.
    std::int64_t waitForX(int x);

  private:
    int fd_;
    libevdev* device_ = nullptr;
};

}  // namespace quorelle::kerneltest
