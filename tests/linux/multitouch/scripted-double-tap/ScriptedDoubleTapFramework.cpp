// A multitouch framework library with one trackpad that plays, once started, a double tap in
// the top-left corner and then a touch in the middle that lets the held-back double tap go,
// and falls silent.

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/monitor/ContactRecordWriter.h"
#include "quorelle/monitor/MultitouchFramework.h"
#include "support/FrameBuilder.h"

#define QUORELLE_EXPORT __attribute__((visibility("default")))

namespace {

using quorelle::ContactFrame;
using quorelle::TrackpadContact;
using quorelle::TrackpadPoint;

constexpr std::int32_t kDeviceID = 3;

// Three frames of one finger 40 ms long, then the empty frame that shows it lifted.
void addTouch(std::vector<ContactFrame>& frames, std::int32_t identifier, TrackpadPoint position,
              double start) {
    for (int step = 0; step < 3; ++step) {
        frames.push_back({kDeviceID,
                          static_cast<std::int32_t>(frames.size() + 1),
                          start + 0.02 * step,
                          {quorelle::test::fingertip(identifier, position, step == 0 ? 3 : 4)}});
    }
    frames.push_back({kDeviceID, static_cast<std::int32_t>(frames.size() + 1), start + 0.06, {}});
}

std::vector<ContactFrame> script() {
    std::vector<ContactFrame> frames;
    addTouch(frames, 1, {0.1, 0.9}, 100.0);
    addTouch(frames, 2, {0.1, 0.9}, 100.3);
    addTouch(frames, 3, {0.5, 0.5}, 100.8);
    return frames;
}

class ScriptedDevice {
  public:
    ScriptedDevice() = default;
    ScriptedDevice(const ScriptedDevice&) = delete;
    ScriptedDevice& operator=(const ScriptedDevice&) = delete;
    ~ScriptedDevice() { stop(); }

    void setCallback(MTContactFrameCallback callback) { callback_.store(callback); }

    void start() {
        if (!player_.joinable()) {
            player_ = std::thread(&ScriptedDevice::play, this);
        }
    }

    void stop() {
        if (player_.joinable()) {
            player_.join();
        }
    }

  private:
    void play() {
        std::vector<std::byte> records;
        for (const ContactFrame& frame : script()) {
            quorelle::writeContactRecords(frame.contacts, records);
            if (const MTContactFrameCallback callback = callback_.load()) {
                callback(frame.deviceID, records.empty() ? nullptr : records.data(),
                         static_cast<std::int32_t>(frame.contacts.size()), frame.timestamp,
                         frame.frame);
            }
        }
    }

    std::atomic<MTContactFrameCallback> callback_{nullptr};
    std::thread player_;
};

// The list of the one trackpad, which it owns.
struct ScriptedList : MTDeviceArray {
    ScriptedList()
        : MTDeviceArray{1, &reference,
                        [](MTDeviceArray* list) { delete static_cast<ScriptedList*>(list); }} {}

    ScriptedDevice device;
    MTDeviceRef reference = &device;
};

ScriptedDevice* scriptedDevice(MTDeviceRef device) {
    return static_cast<ScriptedDevice*>(device);
}

}  // namespace

extern "C" {

QUORELLE_EXPORT MTDeviceArray* MTDeviceCreateList() {
    return new ScriptedList;
}

QUORELLE_EXPORT void MTRegisterContactFrameCallback(MTDeviceRef device,
                                                    MTContactFrameCallback callback) {
    scriptedDevice(device)->setCallback(callback);
}

QUORELLE_EXPORT void MTDeviceStart(MTDeviceRef device, std::int32_t /*mode*/) {
    scriptedDevice(device)->start();
}

QUORELLE_EXPORT void MTDeviceStop(MTDeviceRef device) {
    scriptedDevice(device)->stop();
}

}  // extern "C"
