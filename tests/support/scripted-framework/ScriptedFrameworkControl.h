#pragma once

#include <cstdint>

#include "quorelle/monitor/MultitouchFramework.h"

// Functions a scripted framework library exports besides the framework's own four. The test
// finds them with dlsym on its own handle of the library the monitor loads; both handles
// name one copy of the library, so both see the same devices. Call them from the thread that
// starts and stops the monitor.
extern "C" {

// Number of devices in every list created from now on.
void scriptedSetDeviceCount(int count);
// Hands the frame to the thread of the device at `deviceIndex` (null elements not counted)
// of the newest list and waits until the registered callback has returned. `records` may be
// null whatever `count` says. Returns 1 when the device's thread took the frame, 0 when that
// device does not exist or is not started.
int scriptedDeliverFrame(int deviceIndex, const void* records, std::int32_t count, double timestamp,
                         std::int32_t frame);
// Devices started and not yet stopped with MTDeviceStop, each with its own delivery thread
// (a device released with its list while started is still counted).
int scriptedRunningDeviceCount();
// The second argument of the last MTDeviceStart call, -1 before any.
int scriptedLastStartMode();
// How often the device at `deviceIndex` of the newest list was given a corner tap filter, and
// the last one it was given (zeroes for none) in `filter`.
int scriptedCornerTapFilter(int deviceIndex, MTCornerTapFilter* filter);

}  // extern "C"
