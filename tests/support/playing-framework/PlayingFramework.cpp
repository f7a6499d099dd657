// The framework's four functions over a list of one PlayingDevice.

#include <memory>

#include "PlayingDevice.h"
#include "quorelle/monitor/ContactRecordWriter.h"

#define QUORELLE_EXPORT __attribute__((visibility("default")))

namespace quorelle::test {

void PlayingDevice::deliver(const ContactFrame& frame) {
    writeContactRecords(frame.contacts, records_);
    if (const MTContactFrameCallback callback = callback_.load()) {
        callback(frame.deviceID, records_.empty() ? nullptr : records_.data(),
                 static_cast<std::int32_t>(frame.contacts.size()), frame.timestamp, frame.frame);
    }
}

namespace {

// The list of the one trackpad, which it owns.
struct PlayingList : MTDeviceArray {
    PlayingList()
        : MTDeviceArray{1, &reference,
                        [](MTDeviceArray* list) { delete static_cast<PlayingList*>(list); }} {}

    // Stopped before it goes, so that its thread never outlives it.
    ~PlayingList() { device->stop(); }

    std::unique_ptr<PlayingDevice> device{makePlayingDevice()};
    MTDeviceRef reference = device.get();
};

PlayingDevice* playingDevice(MTDeviceRef device) {
    return static_cast<PlayingDevice*>(device);
}

}  // namespace
}  // namespace quorelle::test

extern "C" {

QUORELLE_EXPORT MTDeviceArray* MTDeviceCreateList() {
    return new quorelle::test::PlayingList;
}

QUORELLE_EXPORT void MTRegisterContactFrameCallback(MTDeviceRef device,
                                                    MTContactFrameCallback callback) {
    quorelle::test::playingDevice(device)->setCallback(callback);
}

QUORELLE_EXPORT void MTDeviceStart(MTDeviceRef device, std::int32_t /*mode*/) {
    quorelle::test::playingDevice(device)->start();
}

QUORELLE_EXPORT void MTDeviceStop(MTDeviceRef device) {
    quorelle::test::playingDevice(device)->stop();
}

}  // extern "C"
