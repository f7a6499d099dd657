#include "quorelle/config/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "FileDescriptor.h"
#include "SystemError.h"

namespace quorelle {

namespace {

std::string randomSuffix() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string suffix(12, '0');
    for (char& digit : suffix) {
        digit = kDigits[source() % 16];
    }
    return suffix;
}

std::string temporaryPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".tmp-";
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

bool isStillLinked(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

// A hidden sibling of `file`, since a rename only replaces atomically within one file system.
// O_EXCL guarantees that nobody else's file is reused. The files written so are the person's
// settings and what the programs tell each other, none of it for other accounts to read, so the
// new file is its owner's alone (0600). It stays locked while it exists under its temporary
// name, which tells other saves that its writer is alive. Returns the descriptor, or -1 with
// errno set.
int openTemporarySibling(const std::filesystem::path& file, std::filesystem::path& temporary) {
    constexpr int kAttempts = 16;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temporary = folderOf(file) / (temporaryPrefix(file) + randomSuffix());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
        // Another save may have taken it for abandoned between its creation and the lock.
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && !isStillLinked(fd)) {
            ::close(std::exchange(fd, -1));
        }
    }
    return fd;
}

// A save killed before its rename leaves its temporary file behind, and every later kill one
// more. Only a file whose lock can be taken is removed: its writer is gone, since a writer
// holds the lock until the rename.
void removeIfAbandoned(const std::filesystem::path& temporary) {
    FileDescriptor descriptor(
        ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!descriptor.isOpen() || ::flock(descriptor.get(), LOCK_EX | LOCK_NB) != 0 ||
        ::fstat(descriptor.get(), &status) != 0) {
        return;
    }
    if (S_ISREG(status.st_mode) && status.st_nlink > 0) {
        ::unlink(temporary.c_str());
    }
}

void removeAbandonedTemporarySiblings(const std::filesystem::path& file) {
    const std::string prefix = temporaryPrefix(file);
    std::error_code error;
    std::error_code statusError;
    for (std::filesystem::directory_iterator entry(folderOf(file), error), end;
         !error && entry != end; entry.increment(error)) {
        // Anything but a plain file under that name is not one of ours, and opening a device
        // could do something.
        if (entry->path().filename().string().starts_with(prefix) &&
            entry->symlink_status(statusError).type() == std::filesystem::file_type::regular) {
            removeIfAbandoned(entry->path());
        }
    }
}

std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastSystemError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code writeAndSync(const FileDescriptor& descriptor, std::string_view bytes) {
    if (auto error = writeAll(descriptor.get(), bytes)) {
        return error;
    }
    if (::fsync(descriptor.get()) != 0) {
        return lastSystemError();
    }
    return {};
}

}  // namespace

std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    removeAbandonedTemporarySiblings(file);
    std::filesystem::path temporary;
    FileDescriptor descriptor(openTemporarySibling(file, temporary));
    if (!descriptor.isOpen()) {
        return lastSystemError();
    }
    // Closed only after the rename, which releases the lock: until then the file is in use.
    std::error_code error = writeAndSync(descriptor, bytes);
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = lastSystemError();
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (descriptor.close() != 0) {
        return lastSystemError();
    }
    return syncFolder(folderOf(file));
}

std::error_code syncFolder(const std::filesystem::path& folder) {
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen() || ::fsync(descriptor.get()) != 0) {
        return lastSystemError();
    }
    return {};
}

}  // namespace quorelle
