#include "quorelle/config/TouchpadRecordingLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"
#include "quorelle/config/SharedPaths.h"

namespace quorelle {

namespace {

std::filesystem::path lockFile(const std::filesystem::path& sharedFolder) {
    return sharedFolder / SharedPaths::kTouchpadRecordingLockFileName;
}

}  // namespace

std::unique_ptr<TouchpadRecordingLock> TouchpadRecordingLock::take(
    const std::filesystem::path& sharedFolder, std::error_code& error) {
    std::filesystem::create_directories(sharedFolder, error);
    if (error) {
        return nullptr;
    }
    const auto path = lockFile(sharedFolder);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_SH) != 0) {
        error = std::error_code(errno, std::system_category());
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    }
    // A second descriptor opened for writing and closed makes the kernel report a written
    // file, while the first keeps the lock.
    FileDescriptor announcement(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    return std::unique_ptr<TouchpadRecordingLock>(new TouchpadRecordingLock(fd));
}

bool TouchpadRecordingLock::isHeld(const std::filesystem::path& sharedFolder) {
    const FileDescriptor fd(::open(lockFile(sharedFolder).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.isOpen()) {
        return false;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd.get(), LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

// Unlocked before the close, whose event the helper answers by looking at the lock.
TouchpadRecordingLock::~TouchpadRecordingLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace quorelle
