#include "quorelle/config/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "FileDescriptor.h"

namespace quorelle {

namespace {

std::error_code lastError() {
    return {errno, std::system_category()};
}

std::string randomSuffix() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string suffix(12, '0');
    for (char& digit : suffix) {
        digit = kDigits[source() % 16];
    }
    return suffix;
}

// A hidden sibling of `file`, since a rename only replaces atomically within one file system.
// O_EXCL guarantees that nobody else's file is reused; mode 0666 lets the umask decide, as for
// any ordinary new file. Returns the descriptor, or -1 with errno set.
int openTemporarySibling(const std::filesystem::path& file, std::filesystem::path& temporary) {
    constexpr int kAttempts = 16;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temporary =
            file.parent_path() / ("." + file.filename().string() + ".tmp-" + randomSuffix());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    return fd;
}

std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code writeAndClose(FileDescriptor& descriptor, std::string_view bytes) {
    if (auto error = writeAll(descriptor.get(), bytes)) {
        return error;
    }
    if (::fsync(descriptor.get()) != 0) {
        return lastError();
    }
    if (descriptor.close() != 0) {
        return lastError();
    }
    return {};
}

// Makes the rename itself durable; without it a power loss can bring back the old name.
std::error_code syncFolder(const std::filesystem::path& folder) {
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen()) {
        return lastError();
    }
    if (::fsync(descriptor.get()) != 0) {
        return lastError();
    }
    return {};
}

}  // namespace

std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temporary;
    FileDescriptor descriptor(openTemporarySibling(file, temporary));
    if (!descriptor.isOpen()) {
        return lastError();
    }
    std::error_code error = writeAndClose(descriptor, bytes);
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = lastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    return syncFolder(file.has_parent_path() ? file.parent_path() : ".");
}

}  // namespace quorelle
