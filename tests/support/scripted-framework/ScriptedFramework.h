#pragma once

#include <dlfcn.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "ScriptedFrameworkControl.h"
#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/monitor/ContactRecordWriter.h"

namespace quorelle::test {

// The test's handle on a scripted framework library, opened by the same path the monitor
// loads, so that frames pushed here reach the monitor through the library's own threads.
class ScriptedFramework {
  public:
    explicit ScriptedFramework(const std::string& path)
        : handle_(dlopen(path.c_str(), RTLD_NOW)),
          setDeviceCount_(lookUp<decltype(&scriptedSetDeviceCount)>("scriptedSetDeviceCount")),
          deliverFrame_(lookUp<decltype(&scriptedDeliverFrame)>("scriptedDeliverFrame")),
          runningDeviceCount_(
              lookUp<decltype(&scriptedRunningDeviceCount)>("scriptedRunningDeviceCount")),
          lastStartMode_(lookUp<decltype(&scriptedLastStartMode)>("scriptedLastStartMode")),
          cornerTapFilter_(lookUp<decltype(&scriptedCornerTapFilter)>("scriptedCornerTapFilter")) {}
    ScriptedFramework(const ScriptedFramework&) = delete;
    ScriptedFramework& operator=(const ScriptedFramework&) = delete;
    ~ScriptedFramework() { dlclose(handle_); }

    void setDeviceCount(int count) { setDeviceCount_(count); }
    int runningDeviceCount() { return runningDeviceCount_(); }
    int lastStartMode() { return lastStartMode_(); }
    // The last filter the device was given, none when it was never given one.
    std::optional<MTCornerTapFilter> cornerTapFilter(int deviceIndex = 0) {
        MTCornerTapFilter filter{};
        return cornerTapFilter_(deviceIndex, &filter) > 0 ? std::optional(filter) : std::nullopt;
    }
    int cornerTapFilterCalls(int deviceIndex = 0) {
        MTCornerTapFilter filter{};
        return cornerTapFilter_(deviceIndex, &filter);
    }

    // Delivers the frame on the device's thread and returns once the callback has returned.
    bool deliver(const ContactFrame& frame, int deviceIndex = 0) {
        // The vector has to outlive the call below, which reads its bytes. A frame without
        // contacts goes out as null with count 0.
        const auto records = contactRecords(frame.contacts);
        return deliverRecords(deviceIndex, records.empty() ? nullptr : records.data(),
                              static_cast<std::int32_t>(frame.contacts.size()), frame.timestamp,
                              frame.frame);
    }
    // Pointer and count may disagree on purpose: null with count 2 reaches the callback as exactly
    // that.
    bool deliverRecords(int deviceIndex, const void* records, std::int32_t count, double timestamp,
                        std::int32_t frame) {
        return deliverFrame_(deviceIndex, records, count, timestamp, frame) == 1;
    }

  private:
    template <typename Function>
    Function lookUp(const char* name) {
        void* symbol = handle_ != nullptr ? dlsym(handle_, name) : nullptr;
        if (symbol == nullptr) {
            throw std::runtime_error(std::string("scripted framework lacks ") + name);
        }
        return reinterpret_cast<Function>(symbol);
    }

    void* handle_;
    decltype(&scriptedSetDeviceCount) setDeviceCount_;
    decltype(&scriptedDeliverFrame) deliverFrame_;
    decltype(&scriptedRunningDeviceCount) runningDeviceCount_;
    decltype(&scriptedLastStartMode) lastStartMode_;
    decltype(&scriptedCornerTapFilter) cornerTapFilter_;
};

}  // namespace quorelle::test
