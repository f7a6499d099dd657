#include "quorelle/config/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"
#include "SystemError.h"

namespace quorelle {

namespace {

class FileContentsCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "file contents"; }
    std::string message(int condition) const override {
        switch (static_cast<FileContentsError>(condition)) {
            case FileContentsError::notARegularFile:
                return "not a regular file";
            case FileContentsError::tooLarge:
                return "larger than " + std::to_string(kMaximumFileContentsSize) + " bytes";
        }
        return "unknown error";
    }
};

}  // namespace

std::error_code make_error_code(FileContentsError error) {
    // Error categories are compared by address, so all codes have to share this one instance.
    static const FileContentsCategory category;
    return {static_cast<int>(error), category};
}

std::error_code readFileContents(const std::filesystem::path& file, std::string& bytes) {
    // What is no regular file is not even opened: opening a device can do something. The file
    // may be replaced before it is opened, which the checks of the open file below catch.
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0) {
        return lastSystemError();
    }
    if (!S_ISREG(named.st_mode)) {
        return FileContentsError::notARegularFile;
    }
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!descriptor.isOpen()) {
        return lastSystemError();
    }
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0) {
        return lastSystemError();
    }
    if (!S_ISREG(status.st_mode)) {
        return FileContentsError::notARegularFile;
    }
    if (static_cast<std::size_t>(status.st_size) > kMaximumFileContentsSize) {
        return FileContentsError::tooLarge;
    }
    std::string read;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor.get(), buffer, sizeof buffer);
        if (count == 0) {
            bytes += read;
            return {};
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastSystemError();
        }
        read.append(buffer, static_cast<std::size_t>(count));
        // The file may grow while it is read.
        if (read.size() > kMaximumFileContentsSize) {
            return FileContentsError::tooLarge;
        }
    }
}

}  // namespace quorelle
