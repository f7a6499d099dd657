#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorelle {

struct HelperLockAttempt;
struct HelperLockProbe;

// The exclusive flock on "helper.lock" that a running helper holds for its whole life.
// The lock goes with the descriptor: when the holder exits, also after a crash, the
// operating system releases it.
class HelperLock {
  public:
    // Takes the lock for the helper; on success keep the returned lock alive.
    static HelperLockAttempt acquire(const std::filesystem::path& sharedFolder);
    // Asks whether a helper holds the lock, without disturbing a holder.
    static HelperLockProbe probe(const std::filesystem::path& sharedFolder);

    HelperLock(HelperLock&& other) noexcept;
    HelperLock& operator=(HelperLock&& other) noexcept;
    HelperLock(const HelperLock&) = delete;
    HelperLock& operator=(const HelperLock&) = delete;
    ~HelperLock();

    int fileDescriptor() const { return fd_; }

  private:
    explicit HelperLock(int fd) : fd_(fd) {}
    int fd_;
};

struct HelperLockAttempt {
    enum class Status { acquired, heldElsewhere, folderFailed, openFailed };
    Status status;
    // The operating system's description of what failed; empty on success.
    std::string errorDescription;
    // Present exactly when acquired.
    std::optional<HelperLock> lock;
};

struct HelperLockProbe {
    enum class Result { helperRunning, noHelper, folderFailed, openFailed };
    Result result;
    std::string errorDescription;
};

}  // namespace quorelle
