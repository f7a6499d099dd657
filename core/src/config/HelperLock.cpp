/*
 * Uses an exclusive flock on one file in the shared folder as the sign that a helper is running.
 * The holder keeps its descriptor open for as long as it wants the lock; a prober takes the same
 * lock for a moment and reads a refusal as a running helper. Both sides open the file through
 * openLockFile and can check whether the file name still leads to the file they have open.
 */
#include "quorelle/config/HelperLock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "LockFile.h"
#include "quorelle/config/SharedPaths.h"

namespace quorelle {

namespace {

void closeIfOpen(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

// Compares device and inode of the open file with those the name leads to now. A lock file that
// was deleted and created again has the same path but another inode, so the answer is false, as it
// is for a descriptor of -1 or a missing file.
bool isOpenOnLockFile(int fd, const std::filesystem::path& sharedFolder) {
    struct stat opened {};
    struct stat named {};
    const auto path = sharedFolder / SharedPaths::kHelperLockFileName;
    return fd >= 0 && ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

HelperLockAttempt HelperLock::acquire(const std::filesystem::path& sharedFolder) {
    using Status = HelperLockAttempt::Status;
    LockFile file = openLockFile(sharedFolder, SharedPaths::kHelperLockFileName);
    switch (file.failure) {
        case LockFileFailure::folder:
            return {Status::folderFailed, std::move(file.errorDescription), std::nullopt};
        case LockFileFailure::file:
            return {Status::openFailed, std::move(file.errorDescription), std::nullopt};
        case LockFileFailure::none:
            break;
    }
    // No HelperLock takes over the descriptor on this path, so it has to be closed here.
    if (!tryLockExclusively(file.fd)) {
        ::close(file.fd);
        return {Status::heldElsewhere, {}, std::nullopt};
    }
    return {Status::acquired, {}, HelperLock(file.fd)};
}

// One look: the prober's descriptor closes with it.
HelperLockProbe HelperLock::probe(const std::filesystem::path& sharedFolder) {
    return HelperLockProber(sharedFolder).probe();
}

HelperLockProber::HelperLockProber(std::filesystem::path sharedFolder)
    : sharedFolder_(std::move(sharedFolder)) {}

HelperLockProber::~HelperLockProber() {
    closeIfOpen(fd_);
}

HelperLockProbe HelperLockProber::probe() {
    using Result = HelperLockProbe::Result;
    if (!isOpenOnCurrentFile()) {
        // fd_ becomes -1 before the reopening, so a failed open leaves no stale number for the
        // destructor to close again.
        closeIfOpen(std::exchange(fd_, -1));
        LockFile file = openLockFile(sharedFolder_, SharedPaths::kHelperLockFileName);
        switch (file.failure) {
            case LockFileFailure::folder:
                return {Result::folderFailed, std::move(file.errorDescription)};
            case LockFileFailure::file:
                return {Result::openFailed, std::move(file.errorDescription)};
            case LockFileFailure::none:
                break;
        }
        fd_ = file.fd;
    }
    // Success means the prober itself now holds the lock. It lets go at once, because acquire
    // would report heldElsewhere in the meantime, but keeps the descriptor for the next probe.
    if (!tryLockExclusively(fd_)) {
        return {Result::helperRunning, {}};
    }
    ::flock(fd_, LOCK_UN);
    return {Result::noHelper, {}};
}

// A helper locks whatever file the name stands for now; the descriptor has to be on that one.
bool HelperLockProber::isOpenOnCurrentFile() const {
    return isOpenOnLockFile(fd_, sharedFolder_);
}

bool HelperLock::isNamedBy(const std::filesystem::path& sharedFolder) const {
    return isOpenOnLockFile(fd_, sharedFolder);
}

// The source is left with -1, so only one object closes the descriptor and thereby gives up the
// lock.
HelperLock::HelperLock(HelperLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HelperLock& HelperLock::operator=(HelperLock&& other) noexcept {
    if (this != &other) {
        closeIfOpen(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HelperLock::~HelperLock() {
    closeIfOpen(fd_);
}

}  // namespace quorelle
