#include "quorelle/config/FileContents.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"

namespace quorelle {

std::error_code readFileContents(const std::filesystem::path& file, std::string& bytes) {
    FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.isOpen()) {
        return {errno, std::system_category()};
    }
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor.get(), buffer, sizeof buffer);
        if (count == 0) {
            return {};
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {errno, std::system_category()};
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace quorelle
