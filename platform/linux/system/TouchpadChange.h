#pragma once

#include <map>
#include <string>

namespace quorelle {

// The properties udev sends with one device event (ACTION, SUBSYSTEM, DEVNAME, ID_INPUT_...).
using DeviceProperties = std::map<std::string, std::string>;

// True when the event tells that a touchpad's event node was added or removed. A touchpad also
// shows up as a parent input device and, on some kernels, as a legacy mouse node; only the
// event node is one the multitouch library opens.
bool isTouchpadChange(const DeviceProperties& properties);

}  // namespace quorelle
