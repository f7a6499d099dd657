#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorelle {

struct ApplicationLockAttempt;

// The exclusive flock on "application.lock" that the running configuration application holds
// for its whole life: two copies side by side would each save their own stale configuration
// over the other's, and the second one's start would clear the first one's calibration marker.
// The lock goes with the descriptor, also after a crash.
class ApplicationLock {
  public:
    static ApplicationLockAttempt acquire(const std::filesystem::path& sharedFolder);

    ApplicationLock(ApplicationLock&& other) noexcept;
    ApplicationLock& operator=(ApplicationLock&& other) noexcept;
    ApplicationLock(const ApplicationLock&) = delete;
    ApplicationLock& operator=(const ApplicationLock&) = delete;
    ~ApplicationLock();

  private:
    explicit ApplicationLock(int fd) : fd_(fd) {}
    int fd_;
};

struct ApplicationLockAttempt {
    enum class Status { acquired, heldElsewhere, failed };
    Status status;
    // Why the lock file could not be opened; empty otherwise.
    std::string errorDescription;
    // Present exactly when acquired.
    std::optional<ApplicationLock> lock;
};

}  // namespace quorelle
