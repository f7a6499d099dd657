// A multitouch framework library with one trackpad that plays the taps a test asks for. The
// test writes lines such as "2 topLeft" (a double tap in that corner) into the named pipe whose
// path is in QUORELLE_SCRIPTED_TAPS; each line is played at once as the frames of that many
// quick taps. Frames are stamped from the monotonic clock, later than anything played before,
// so that taps of two lines never join into one gesture.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/monitor/ContactRecordWriter.h"
#include "quorelle/monitor/MultitouchFramework.h"
#include "support/FrameBuilder.h"

#define QUORELLE_EXPORT __attribute__((visibility("default")))

namespace {

using quorelle::ContactFrame;
using quorelle::TrackpadPoint;

constexpr std::int32_t kDeviceID = 5;
constexpr double kTapSpacing = 0.12;
constexpr double kPauseBetweenLines = 1.0;
constexpr int kStopCheckMilliseconds = 50;

const std::map<std::string, TrackpadPoint> kCornerPositions{
    {"topLeft", {0.1, 0.9}},
    {"topRight", {0.9, 0.9}},
    {"bottomLeft", {0.1, 0.1}},
    {"bottomRight", {0.9, 0.1}},
};

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class ScriptedDevice {
  public:
    ScriptedDevice() = default;
    ScriptedDevice(const ScriptedDevice&) = delete;
    ScriptedDevice& operator=(const ScriptedDevice&) = delete;
    ~ScriptedDevice() { stop(); }

    void setCallback(MTContactFrameCallback callback) { callback_.store(callback); }

    void start() {
        if (!reader_.joinable()) {
            isStopping_ = false;
            reader_ = std::thread(&ScriptedDevice::readCommands, this);
        }
    }

    void stop() {
        isStopping_ = true;
        if (reader_.joinable()) {
            reader_.join();
        }
    }

  private:
    void readCommands() {
        const char* path = std::getenv("QUORELLE_SCRIPTED_TAPS");
        // Opened for writing too, so that the pipe never reads as closed between two writers.
        const int pipe = path != nullptr ? open(path, O_RDWR | O_CLOEXEC) : -1;
        if (pipe < 0) {
            return;
        }
        std::string pending;
        while (!isStopping_) {
            pollfd readable{pipe, POLLIN, 0};
            if (poll(&readable, 1, kStopCheckMilliseconds) <= 0) {
                continue;
            }
            char buffer[256];
            const ssize_t count = read(pipe, buffer, sizeof buffer);
            if (count <= 0) {
                continue;
            }
            pending.append(buffer, static_cast<std::size_t>(count));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                play(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
        close(pipe);
    }

    void play(const std::string& command) {
        std::istringstream words(command);
        int taps = 0;
        std::string corner;
        words >> taps >> corner;
        const auto position = kCornerPositions.find(corner);
        if (taps <= 0 || position == kCornerPositions.end()) {
            return;
        }
        const double start = std::max(monotonicSeconds(), lastTimestamp_ + kPauseBetweenLines);
        for (int tap = 0; tap < taps; ++tap) {
            playTap(position->second, start + kTapSpacing * tap);
        }
    }

    // Three frames of one finger 40 ms long, then the empty frame that shows it lifted.
    void playTap(TrackpadPoint position, double start) {
        const std::int32_t identifier = ++lastIdentifier_;
        for (int step = 0; step < 3; ++step) {
            deliver({kDeviceID,
                     ++lastFrame_,
                     start + 0.02 * step,
                     {quorelle::test::fingertip(identifier, position, step == 0 ? 3 : 4)}});
        }
        deliver({kDeviceID, ++lastFrame_, start + 0.06, {}});
    }

    void deliver(const ContactFrame& frame) {
        lastTimestamp_ = frame.timestamp;
        quorelle::writeContactRecords(frame.contacts, records_);
        if (const MTContactFrameCallback callback = callback_.load()) {
            callback(frame.deviceID, records_.empty() ? nullptr : records_.data(),
                     static_cast<std::int32_t>(frame.contacts.size()), frame.timestamp,
                     frame.frame);
        }
    }

    std::atomic<MTContactFrameCallback> callback_{nullptr};
    std::atomic<bool> isStopping_{false};
    std::thread reader_;
    std::vector<std::byte> records_;
    double lastTimestamp_ = 0;
    std::int32_t lastIdentifier_ = 0;
    std::int32_t lastFrame_ = 0;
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
