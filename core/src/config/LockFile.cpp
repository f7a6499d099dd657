/*
 * Opens lock files inside a prepared private folder and takes their flock, telling a refused
 * folder apart from a file that would not open.
 */
#include "LockFile.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

#include "quorelle/config/PrivateFolder.h"

namespace quorelle {

LockFile openLockFile(const std::filesystem::path& folder, const char* fileName) {
    if (const std::error_code error = preparePrivateFolder(folder)) {
        return {-1, LockFileFailure::folder, folderProblem(folder, error)};
    }
    const auto path = folder / fileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {-1, LockFileFailure::file, std::system_category().message(errno)};
    }
    // The caller now owns the descriptor; closing it also drops a lock taken through it.
    return {fd, LockFileFailure::none, {}};
}

bool tryLockExclusively(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace quorelle
