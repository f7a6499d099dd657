#pragma once

#include <cstddef>
#include <cstdint>

// The interface of the multitouch framework library, which the monitor loads at run time by
// path and whose four functions it looks up by name. Every implementation (the Linux library
// over evdev, the scripted ones the tests load) exports exactly these C symbols:
//
//   MTDeviceArray* MTDeviceCreateList(void);
//   void MTRegisterContactFrameCallback(MTDeviceRef device, MTContactFrameCallback callback);
//   void MTDeviceStart(MTDeviceRef device, int32_t mode);
//   void MTDeviceStop(MTDeviceRef device);
//
// The callback runs on the framework's own thread. `contacts` points to `count` records of
// kMTContactRecordSize bytes, little-endian, laid out as MTContactRecordOffset says.

extern "C" {

using MTDeviceRef = void*;

// The device list. Both sides of the seam share this layout, so the monitor needs no further
// symbol to read or release it; the list owns its devices until `release`.
struct MTDeviceArray {
    long count;
    MTDeviceRef const* elements;
    void (*release)(MTDeviceArray* array);
};

using MTContactFrameCallback = std::int32_t (*)(std::int32_t device, const void* contacts,
                                                std::int32_t count, double timestamp,
                                                std::int32_t frame);
using MTDeviceCreateListFunction = MTDeviceArray* (*)();
using MTRegisterContactFrameCallbackFunction = void (*)(MTDeviceRef, MTContactFrameCallback);
using MTDeviceStartFunction = void (*)(MTDeviceRef, std::int32_t);
using MTDeviceStopFunction = void (*)(MTDeviceRef);

// Our own addition, which a library may export beside the four (the Linux one does, under the
// name kCornerTapFilterFunctionName): while a filter is set and enabled, the desktop reads the
// device through a copy that is not shown the taps of corner gestures with an action. The
// library copies the filter; it may be set before the device starts and changed at any time.
// Times in microseconds; corners in TrackpadCorner order, with a bit for each tap pattern that
// runs an action there.
struct MTCornerTapFilter {
    std::int32_t isEnabled;
    double cornerZone;
    std::int64_t doubleTapWindow;
    std::int64_t tripleTapWindow;
    std::int64_t maximumTapDuration;
    double maximumTapTravel;
    std::int32_t isPalmRejectionEnabled;
    double palmRejectionContactSize;
    double palmRejectionMinorAxis;
    std::int64_t palmRejectionCooldown;
    std::uint8_t cornerPatterns[4];
};
inline constexpr std::uint8_t kMTDoubleTapPattern = 1;
inline constexpr std::uint8_t kMTTripleTapPattern = 2;
using MTSetCornerTapFilterFunction = void (*)(MTDeviceRef, const MTCornerTapFilter*);

}  // extern "C"

namespace quorelle {

inline constexpr std::size_t kMTContactRecordSize = 80;

inline constexpr const char* kCornerTapFilterFunctionName = "QuorelleSetCornerTapFilter";

// Byte offsets of the fields of one contact record; bytes not named here are not read.
namespace MTContactRecordOffset {
inline constexpr std::size_t identifier = 16;   // int32
inline constexpr std::size_t state = 20;        // int32
inline constexpr std::size_t raw1 = 24;         // int32
inline constexpr std::size_t raw2 = 28;         // int32
inline constexpr std::size_t normalizedX = 32;  // float
inline constexpr std::size_t normalizedY = 36;  // float
inline constexpr std::size_t size = 40;         // float
inline constexpr std::size_t angle = 48;        // float
inline constexpr std::size_t majorAxis = 52;    // float
inline constexpr std::size_t minorAxis = 56;    // float
inline constexpr std::size_t absoluteX = 60;    // float
inline constexpr std::size_t absoluteY = 64;    // float
inline constexpr std::size_t raw3 = 76;         // float
}  // namespace MTContactRecordOffset

}  // namespace quorelle
