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
    // Whether this is the lock that "helper.lock" in `sharedFolder` names now. Not when the
    // folder's path has been pointed elsewhere (a symbolic link) or the file was removed or
    // replaced: the application then finds no helper there and starts another.
    bool isNamedBy(const std::filesystem::path& sharedFolder) const;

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

// Probes the lock again and again through one descriptor that it keeps open, so that probing
// never closes the file. A program that watches the folder for closes of "helper.lock" (a
// helper's exit closes it) then hears only of other processes' closes, and its own probes
// cannot wake it. A lock file replaced meanwhile is opened anew.
class HelperLockProber {
  public:
    explicit HelperLockProber(std::filesystem::path sharedFolder);
    HelperLockProber(const HelperLockProber&) = delete;
    HelperLockProber& operator=(const HelperLockProber&) = delete;
    ~HelperLockProber();

    HelperLockProbe probe();

  private:
    bool isOpenOnCurrentFile() const;

    std::filesystem::path sharedFolder_;
    int fd_ = -1;
};

}  // namespace quorelle
