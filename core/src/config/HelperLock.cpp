#include "quorelle/config/HelperLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "quorelle/config/SharedPaths.h"

namespace quorelle {

namespace {

enum class OpenFailure { none, folder, file };

struct LockFile {
    int fd = -1;
    OpenFailure failure = OpenFailure::none;
    std::string errorDescription;
};

// Both programs open the file the same way. O_CLOEXEC keeps the lock from leaking into the
// processes the helper starts: one of them could otherwise hold it after the helper is gone,
// and no new helper would ever start.
LockFile openLockFile(const std::filesystem::path& sharedFolder) {
    std::error_code error;
    std::filesystem::create_directories(sharedFolder, error);
    if (error) {
        return {-1, OpenFailure::folder, error.message()};
    }
    const auto path = sharedFolder / SharedPaths::kHelperLockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {-1, OpenFailure::file, std::system_category().message(errno)};
    }
    return {fd, OpenFailure::none, {}};
}

bool tryLockExclusively(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void closeIfOpen(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace

HelperLockAttempt HelperLock::acquire(const std::filesystem::path& sharedFolder) {
    using Status = HelperLockAttempt::Status;
    LockFile file = openLockFile(sharedFolder);
    switch (file.failure) {
        case OpenFailure::folder:
            return {Status::folderFailed, std::move(file.errorDescription), std::nullopt};
        case OpenFailure::file:
            return {Status::openFailed, std::move(file.errorDescription), std::nullopt};
        case OpenFailure::none:
            break;
    }
    if (!tryLockExclusively(file.fd)) {
        ::close(file.fd);
        return {Status::heldElsewhere, {}, std::nullopt};
    }
    return {Status::acquired, {}, HelperLock(file.fd)};
}

HelperLockProbe HelperLock::probe(const std::filesystem::path& sharedFolder) {
    using Result = HelperLockProbe::Result;
    LockFile file = openLockFile(sharedFolder);
    switch (file.failure) {
        case OpenFailure::folder:
            return {Result::folderFailed, std::move(file.errorDescription)};
        case OpenFailure::file:
            return {Result::openFailed, std::move(file.errorDescription)};
        case OpenFailure::none:
            break;
    }
    if (!tryLockExclusively(file.fd)) {
        ::close(file.fd);
        return {Result::helperRunning, {}};
    }
    ::flock(file.fd, LOCK_UN);
    ::close(file.fd);
    return {Result::noHelper, {}};
}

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
