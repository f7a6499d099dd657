#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace quorelle {

// The properties udev sends with one device event (ACTION, SUBSYSTEM, DEVNAME, ID_INPUT_...).
using DeviceProperties = std::map<std::string, std::string>;

// True when the event tells that a touchpad's event node was added or removed. A touchpad also
// shows up as a parent input device and, on some kernels, as a legacy mouse node; only the
// event node is one the multitouch library opens.
bool isTouchpadChange(const DeviceProperties& properties);

// The touchpad changes that matter to the monitor: not those of the copy of a pad that the
// multitouch library makes for the desktop while it filters corner taps, which comes and goes
// with the filter and is no new pad. A copy tells what it is by its physical path, which can be
// read when it is added but not any more when it is removed; so copies are remembered.
class TouchpadChanges {
  public:
    // Takes one device event in, remembering a copy as it is added and forgetting it as it
    // goes; true when the event is a change that matters. `phys` is the physical path of the
    // input device the event's node belongs to, as far as it can still be read.
    bool followEvent(const DeviceProperties& properties, std::string_view phys);

  private:
    std::set<std::string> copies_;
};

}  // namespace quorelle
