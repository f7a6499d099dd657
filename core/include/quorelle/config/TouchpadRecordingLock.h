#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

namespace quorelle {

// The lock on "touchpad-recording.lock" in the shared folder that `quorelle-diag record` holds
// while it records. A recording needs the touchpad as it is, so the helper lets the desktop
// read the pad itself meanwhile, as it does while the calibration screen's marker exists. The
// lock goes with the recorder's descriptor, so a recorder that is killed leaves nothing behind;
// the kernel reports the close of a killed recorder's descriptor a moment before it lets go of
// the lock, though, so a look right after that close may still find it held.
class TouchpadRecordingLock {
  public:
    // Takes a shared lock (recorders do not exclude each other) and announces it with a write
    // that the helper's watch on the folder hears of; null, with `error` set, where it cannot.
    static std::unique_ptr<TouchpadRecordingLock> take(const std::filesystem::path& sharedFolder,
                                                       std::error_code& error);
    // Whether a recorder holds the lock now; looking neither creates nor writes the file.
    static bool isHeld(const std::filesystem::path& sharedFolder);

    // The lock stays where it was taken: its owner holds it through the pointer.
    TouchpadRecordingLock(const TouchpadRecordingLock&) = delete;
    TouchpadRecordingLock& operator=(const TouchpadRecordingLock&) = delete;
    // Closing announces the end the same way.
    ~TouchpadRecordingLock();

  private:
    explicit TouchpadRecordingLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace quorelle
