#include "quorelle/config/ApplicationLock.h"

#include <unistd.h>

#include <utility>

#include "LockFile.h"
#include "quorelle/config/SharedPaths.h"

namespace quorelle {

ApplicationLockAttempt ApplicationLock::acquire(const std::filesystem::path& sharedFolder) {
    using Status = ApplicationLockAttempt::Status;
    LockFile file = openLockFile(sharedFolder, SharedPaths::kApplicationLockFileName);
    if (file.failure != LockFileFailure::none) {
        return {Status::failed, std::move(file.errorDescription), std::nullopt};
    }
    if (!tryLockExclusively(file.fd)) {
        ::close(file.fd);
        return {Status::heldElsewhere, {}, std::nullopt};
    }
    return {Status::acquired, {}, ApplicationLock(file.fd)};
}

ApplicationLock::ApplicationLock(ApplicationLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

ApplicationLock& ApplicationLock::operator=(ApplicationLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ApplicationLock::~ApplicationLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace quorelle
