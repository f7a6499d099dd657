#include "RecordCommand.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FrameLine.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/config/TouchpadRecordingLock.h"
#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/monitor/ContactRecord.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle::diag {

namespace {

// The framework library, loaded as the programs load it, with its four functions.
class FrameworkLibrary {
  public:
    static std::unique_ptr<FrameworkLibrary> load(const std::filesystem::path& path,
                                                  std::ostream& err) {
        void* handle = dlopen(path.c_str(), RTLD_NOW);
        if (handle == nullptr) {
            err << "quorelle-diag: cannot load the multitouch framework: " << dlerror() << '\n';
            return nullptr;
        }
        std::unique_ptr<FrameworkLibrary> library(new FrameworkLibrary(handle));
        const char* missing = library->lookUpFunctions();
        if (missing != nullptr) {
            err << "quorelle-diag: cannot load the multitouch framework " << path.string()
                << ": missing symbol " << missing << '\n';
            return nullptr;
        }
        return library;
    }

    FrameworkLibrary(const FrameworkLibrary&) = delete;
    FrameworkLibrary& operator=(const FrameworkLibrary&) = delete;
    ~FrameworkLibrary() { dlclose(handle_); }

    MTDeviceCreateListFunction createList = nullptr;
    MTRegisterContactFrameCallbackFunction registerCallback = nullptr;
    MTDeviceStartFunction startDevice = nullptr;
    MTDeviceStopFunction stopDevice = nullptr;

  private:
    explicit FrameworkLibrary(void* handle) : handle_(handle) {}

    // The name of the first function the library lacks, or null when it has all four.
    const char* lookUpFunctions() {
        if (!lookUp("MTDeviceCreateList", createList)) {
            return "MTDeviceCreateList";
        }
        if (!lookUp("MTRegisterContactFrameCallback", registerCallback)) {
            return "MTRegisterContactFrameCallback";
        }
        if (!lookUp("MTDeviceStart", startDevice)) {
            return "MTDeviceStart";
        }
        if (!lookUp("MTDeviceStop", stopDevice)) {
            return "MTDeviceStop";
        }
        return nullptr;
    }

    template <typename Function>
    bool lookUp(const char* name, Function& function) {
        void* symbol = dlsym(handle_, name);
        function = reinterpret_cast<Function>(symbol);
        return symbol != nullptr;
    }

    void* handle_;
};

struct DeviceListReleaser {
    void operator()(MTDeviceArray* list) const { list->release(list); }
};
using DeviceList = std::unique_ptr<MTDeviceArray, DeviceListReleaser>;

std::vector<MTDeviceRef> devicesOf(const DeviceList& list) {
    std::vector<MTDeviceRef> devices;
    for (long index = 0; list && index < list->count; ++index) {
        if (list->elements[index] != nullptr) {
            devices.push_back(list->elements[index]);
        }
    }
    return devices;
}

// Hands frames from the framework's threads to the main thread, which writes them; its
// descriptor becomes readable when frames wait.
class FrameQueue {
  public:
    FrameQueue() : ready_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;
    ~FrameQueue() { close(ready_); }

    int readyDescriptor() const { return ready_; }

    void push(ContactFrame frame) {
        {
            const std::lock_guard lock(mutex_);
            frames_.push_back(std::move(frame));
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(ready_, &one, sizeof one);
    }

    std::vector<ContactFrame> take() {
        std::uint64_t waiting = 0;
        [[maybe_unused]] const auto drained = ::read(ready_, &waiting, sizeof waiting);
        const std::lock_guard lock(mutex_);
        return std::exchange(frames_, {});
    }

  private:
    int ready_;
    std::mutex mutex_;
    std::vector<ContactFrame> frames_;
};

// The frame callback has no context, so the queue it fills is the process's.
FrameQueue& frameQueue() {
    static FrameQueue queue;
    return queue;
}

// Runs on the framework's threads: copies the records and hands them over, nothing more.
std::int32_t queueFrame(std::int32_t device, const void* contacts, std::int32_t count,
                        double timestamp, std::int32_t frame) {
    frameQueue().push(
        ContactFrame{device, frame, timestamp, decodeContactRecords(contacts, count)});
    return 0;
}

// SIGINT and SIGTERM as a readable descriptor. They are blocked before any device starts, so
// the framework's threads inherit the block and neither signal can end the process while
// frames are still on their way.
class StopSignals {
  public:
    StopSignals() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
        descriptor_ = signalfd(-1, &signals_, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    // A second Ctrl+C during the clean-up is taken here rather than ending the process with
    // the old mask.
    ~StopSignals() {
        signalfd_siginfo info{};
        while (::read(descriptor_, &info, sizeof info) == sizeof info) {
        }
        close(descriptor_);
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }

    int descriptor() const { return descriptor_; }

  private:
    sigset_t signals_{};
    sigset_t previousMask_{};
    int descriptor_ = -1;
};

// Every device with the frame callback registered and started, until stop().
class StartedDevices {
  public:
    StartedDevices(const FrameworkLibrary& framework, std::vector<MTDeviceRef> devices)
        : framework_(framework), devices_(std::move(devices)) {
        for (MTDeviceRef device : devices_) {
            framework_.registerCallback(device, &queueFrame);
            framework_.startDevice(device, 0);
        }
    }
    StartedDevices(const StartedDevices&) = delete;
    StartedDevices& operator=(const StartedDevices&) = delete;
    ~StartedDevices() { stop(); }

    // Once this returns, no frame arrives any more.
    void stop() {
        for (MTDeviceRef device : std::exchange(devices_, {})) {
            framework_.registerCallback(device, nullptr);
            framework_.stopDevice(device);
        }
    }

  private:
    const FrameworkLibrary& framework_;
    std::vector<MTDeviceRef> devices_;
};

// Where the frames go and what to call it in messages.
struct Recording {
    std::ostream& stream;
    std::string name;
};

bool writeFrames(const std::vector<ContactFrame>& frames, Recording& recording, std::ostream& err) {
    for (const ContactFrame& frame : frames) {
        recording.stream << formatFrameLine(frame) << '\n';
    }
    // Flushed after every batch, so that a reader following the recording sees frames as
    // they come and a session that ends abruptly loses only what was still queued.
    recording.stream.flush();
    if (!recording.stream) {
        err << "quorelle-diag: " << recording.name << ": cannot write the recording\n";
        return false;
    }
    return true;
}

// Writes frames as they come until a stop signal arrives.
bool writeUntilStopped(const StopSignals& stopSignals, Recording& recording, std::ostream& err) {
    std::array<pollfd, 2> watched{
        {{frameQueue().readyDescriptor(), POLLIN, 0}, {stopSignals.descriptor(), POLLIN, 0}}};
    for (;;) {
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            err << "quorelle-diag: cannot wait for frames: " << std::strerror(errno) << '\n';
            return false;
        }
        if (watched[0].revents != 0 && !writeFrames(frameQueue().take(), recording, err)) {
            return false;
        }
        if (watched[1].revents != 0) {
            return true;
        }
    }
}

ExitStatus recordDevices(const FrameworkLibrary& framework, std::vector<MTDeviceRef> devices,
                         Recording& recording, std::ostream& err) {
    const StopSignals stopSignals;
    StartedDevices started(framework, std::move(devices));
    err << "quorelle-diag: recording to " << recording.name << "; press Ctrl+C to stop\n";
    const bool stoppedBySignal = writeUntilStopped(stopSignals, recording, err);
    started.stop();
    if (!stoppedBySignal || !writeFrames(frameQueue().take(), recording, err)) {
        return ExitStatus::failure;
    }
    return ExitStatus::success;
}

// While the lock is held, a running helper lets the desktop, and so this recording, read the
// touchpad as it is rather than keep corner taps from it.
std::unique_ptr<TouchpadRecordingLock> takeRecordingLock(std::ostream& err) {
    const auto sharedFolder = SharedPaths::applicationSupportDirectory();
    if (!sharedFolder) {
        return nullptr;
    }
    std::error_code error;
    auto lock = TouchpadRecordingLock::take(*sharedFolder, error);
    if (!lock) {
        err << "quorelle-diag: cannot tell the helper that a recording runs (" << error.message()
            << "); taps it keeps from the desktop may be missing\n";
    }
    return lock;
}

}  // namespace

std::filesystem::path defaultFrameworkPath() {
    return QUORELLE_MULTITOUCH_LIBRARY;
}

ExitStatus runRecord(const RecordOptions& options, std::ostream& out, std::ostream& err) {
    const std::unique_ptr<TouchpadRecordingLock> recordingLock = takeRecordingLock(err);
    const auto framework = FrameworkLibrary::load(options.frameworkPath, err);
    if (!framework) {
        return ExitStatus::failure;
    }
    const DeviceList list(framework->createList());
    std::vector<MTDeviceRef> devices = devicesOf(list);
    if (devices.empty()) {
        err << "quorelle-diag: no multitouch devices found; a touchpad that was found but "
               "cannot be read is named above with the reason\n";
        return ExitStatus::failure;
    }
    if (!options.outputFile) {
        Recording recording{out, "standard output"};
        return recordDevices(*framework, std::move(devices), recording, err);
    }
    std::ofstream file(*options.outputFile, std::ios::binary | std::ios::trunc);
    if (!file) {
        err << "quorelle-diag: " << options.outputFile->string() << ": " << std::strerror(errno)
            << '\n';
        return ExitStatus::failure;
    }
    Recording recording{file, options.outputFile->string()};
    return recordDevices(*framework, std::move(devices), recording, err);
}

}  // namespace quorelle::diag
