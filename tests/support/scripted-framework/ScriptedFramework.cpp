// A stand-in for the multitouch framework library whose frames come from the test instead
// of a trackpad. Like the real framework it runs one thread per started device and calls the
// registered callback on that thread with 80-byte records; it keeps the corner tap filter each
// device was given. Compile definitions give the
// broken variants: QUORELLE_SCRIPTED_DEVICE_COUNT (devices in a new list, 0 for an empty
// list), QUORELLE_SCRIPTED_NULL_ENTRY (a null element before the devices) and
// QUORELLE_SCRIPTED_WITHOUT_STOP (no MTDeviceStop).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ScriptedFrameworkControl.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace {

std::atomic<int> configuredDeviceCount{QUORELLE_SCRIPTED_DEVICE_COUNT};
std::atomic<int> runningDevices{0};
std::atomic<int> lastStartMode{-1};

struct ScriptedFrame {
    std::vector<unsigned char> records;
    bool nullRecords;
    std::int32_t count;
    double timestamp;
    std::int32_t frame;
    std::uint64_t ticket;
};

class ScriptedDevice {
  public:
    explicit ScriptedDevice(std::int32_t identifier) : identifier_(identifier) {}
    ScriptedDevice(const ScriptedDevice&) = delete;
    ScriptedDevice& operator=(const ScriptedDevice&) = delete;
    // Releasing a list whose devices still run is the caller's fault, as with the real
    // framework. The thread is still joined so that the test process survives, but the device
    // stays counted as running, so the test sees the missing stop.
    ~ScriptedDevice() { endThread(); }

    void setCallback(MTContactFrameCallback callback) { callback_.store(callback); }

    void setCornerTapFilter(const MTCornerTapFilter* filter) {
        std::lock_guard lock(mutex_);
        cornerTapFilter_ = filter != nullptr ? *filter : MTCornerTapFilter{};
        ++cornerTapFilterCalls_;
    }
    int cornerTapFilter(MTCornerTapFilter* filter) {
        std::lock_guard lock(mutex_);
        *filter = cornerTapFilter_;
        return cornerTapFilterCalls_;
    }

    void start() {
        std::lock_guard lock(mutex_);
        if (running_) {
            return;
        }
        running_ = true;
        thread_ = std::thread([this] { deliverFrames(); });
        ++runningDevices;
    }

    void stop() {
        if (endThread()) {
            --runningDevices;
        }
    }

    // Queues the frame for the device's thread and waits until the callback has returned.
    bool deliver(ScriptedFrame frame) {
        std::unique_lock lock(mutex_);
        if (!running_) {
            return false;
        }
        frame.ticket = ++queued_;
        const std::uint64_t ticket = frame.ticket;
        frames_.push_back(std::move(frame));
        changed_.notify_all();
        changed_.wait(lock, [&] { return delivered_ >= ticket || !running_; });
        return delivered_ >= ticket;
    }

  private:
    bool endThread() {
        {
            std::lock_guard lock(mutex_);
            if (!running_) {
                return false;
            }
            running_ = false;
            frames_.clear();
        }
        changed_.notify_all();
        thread_.join();
        return true;
    }

    void deliverFrames() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return !running_ || !frames_.empty(); });
            if (!running_) {
                return;
            }
            ScriptedFrame frame = std::move(frames_.front());
            frames_.pop_front();
            lock.unlock();
            if (MTContactFrameCallback callback = callback_.load()) {
                callback(identifier_, frame.nullRecords ? nullptr : frame.records.data(),
                         frame.count, frame.timestamp, frame.frame);
            }
            lock.lock();
            delivered_ = frame.ticket;
            changed_.notify_all();
        }
    }

    const std::int32_t identifier_;
    std::atomic<MTContactFrameCallback> callback_{nullptr};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ScriptedFrame> frames_;
    std::uint64_t queued_ = 0;
    std::uint64_t delivered_ = 0;
    bool running_ = false;
    std::thread thread_;
    MTCornerTapFilter cornerTapFilter_{};
    int cornerTapFilterCalls_ = 0;
};

struct ScriptedDeviceList : MTDeviceArray {
    std::vector<std::unique_ptr<ScriptedDevice>> devices;
    std::vector<MTDeviceRef> entries;
};

// The devices of the newest list, which the test addresses by index.
std::mutex currentListMutex;
ScriptedDeviceList* currentList = nullptr;

void releaseList(MTDeviceArray* array) {
    auto* list = static_cast<ScriptedDeviceList*>(array);
    {
        std::lock_guard lock(currentListMutex);
        if (currentList == list) {
            currentList = nullptr;
        }
    }
    delete list;
}

ScriptedDevice* device(MTDeviceRef reference) {
    return static_cast<ScriptedDevice*>(reference);
}

}  // namespace

extern "C" {

MTDeviceArray* MTDeviceCreateList() {
    auto* list = new ScriptedDeviceList;
#ifdef QUORELLE_SCRIPTED_NULL_ENTRY
    list->entries.push_back(nullptr);
#endif
    const int count = configuredDeviceCount.load();
    for (int index = 0; index < count; ++index) {
        list->devices.push_back(std::make_unique<ScriptedDevice>(index + 1));
        list->entries.push_back(list->devices.back().get());
    }
    list->count = static_cast<long>(list->entries.size());
    list->elements = list->entries.data();
    list->release = releaseList;
    std::lock_guard lock(currentListMutex);
    currentList = list;
    return list;
}

void MTRegisterContactFrameCallback(MTDeviceRef reference, MTContactFrameCallback callback) {
    device(reference)->setCallback(callback);
}

void MTDeviceStart(MTDeviceRef reference, std::int32_t mode) {
    lastStartMode.store(mode);
    device(reference)->start();
}

#ifndef QUORELLE_SCRIPTED_WITHOUT_STOP
void MTDeviceStop(MTDeviceRef reference) {
    device(reference)->stop();
}
#endif

void QuorelleSetCornerTapFilter(MTDeviceRef reference, const MTCornerTapFilter* filter) {
    device(reference)->setCornerTapFilter(filter);
}

void scriptedSetDeviceCount(int count) {
    configuredDeviceCount.store(count);
}

int scriptedDeliverFrame(int deviceIndex, const void* records, std::int32_t count, double timestamp,
                         std::int32_t frame) {
    ScriptedDevice* target = nullptr;
    {
        std::lock_guard lock(currentListMutex);
        if (currentList == nullptr || deviceIndex < 0 ||
            static_cast<std::size_t>(deviceIndex) >= currentList->devices.size()) {
            return 0;
        }
        target = currentList->devices[static_cast<std::size_t>(deviceIndex)].get();
    }
    ScriptedFrame scripted{{}, records == nullptr, count, timestamp, frame, 0};
    if (records != nullptr && count > 0) {
        const auto* bytes = static_cast<const unsigned char*>(records);
        scripted.records.assign(
            bytes, bytes + static_cast<std::size_t>(count) * quorelle::kMTContactRecordSize);
    }
    return target->deliver(std::move(scripted)) ? 1 : 0;
}

int scriptedRunningDeviceCount() {
    return runningDevices.load();
}

int scriptedLastStartMode() {
    return lastStartMode.load();
}

int scriptedCornerTapFilter(int deviceIndex, MTCornerTapFilter* filter) {
    std::lock_guard lock(currentListMutex);
    if (currentList == nullptr || deviceIndex < 0 ||
        static_cast<std::size_t>(deviceIndex) >= currentList->devices.size()) {
        return 0;
    }
    return currentList->devices[static_cast<std::size_t>(deviceIndex)]->cornerTapFilter(filter);
}

}  // extern "C"
