#include "quorelle/config/RejectedDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "FileDescriptor.h"
#include "SystemError.h"

namespace quorelle {

namespace {

// Enough for any number of refusals within one second.
constexpr int kNameAttempts = 100;

std::string utcTimestamp(Clock::TimePoint time) {
    const std::time_t seconds = Clock::TimePoint::clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[sizeof "20261215T013000Z"];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Without it a power loss could keep the save's rename but lose the new name.
std::error_code syncFolder(const std::filesystem::path& folder) {
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.isOpen() || ::fsync(descriptor.get()) != 0) {
        return lastSystemError();
    }
    return {};
}

}  // namespace

std::filesystem::path rejectedDocumentName(const std::filesystem::path& document,
                                           Clock::TimePoint time, int attempt) {
    std::string name = document.stem().string() + ".rejected-" + utcTimestamp(time);
    if (attempt > 1) {
        name += "-" + std::to_string(attempt);
    }
    return document.parent_path() / (name + document.extension().string());
}

// link() fails rather than replace an existing name, which makes picking a free name and
// taking it one step that nobody can come between.
std::error_code keepRejectedDocument(const std::filesystem::path& document, Clock::TimePoint time,
                                     std::optional<std::filesystem::path>& keptAs) {
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        const std::filesystem::path name = rejectedDocumentName(document, time, attempt);
        // Without AT_SYMLINK_FOLLOW a symbolic link is kept as the link it is.
        if (::linkat(AT_FDCWD, document.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
            keptAs = name;
            return syncFolder(document.has_parent_path() ? document.parent_path() : ".");
        }
        // The new name is beside the document, so only the document itself can be missing.
        if (errno == ENOENT) {
            return {};
        }
        if (errno != EEXIST) {
            return lastSystemError();
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

}  // namespace quorelle
