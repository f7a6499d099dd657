#include "quorelle/config/RejectedDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "FileDescriptor.h"
#include "SystemError.h"
#include "quorelle/config/AtomicFile.h"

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

// FAT and other file systems without hard links refuse link() so, and so does the kernel for
// a file of another account where links to those are protected.
bool refusesHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

enum class Outcome { kept, nameTaken, documentGone, failed };

// link() fails rather than replace an existing name, which makes picking a free name and
// taking it one step that nobody can come between. Without AT_SYMLINK_FOLLOW a symbolic link
// is kept as the link it is.
Outcome linkAside(const std::filesystem::path& document, const std::filesystem::path& name) {
    if (::linkat(AT_FDCWD, document.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
        return Outcome::kept;
    }
    // The new name is beside the document, so only the document itself can be missing.
    return errno == ENOENT   ? Outcome::documentGone
           : errno == EEXIST ? Outcome::nameTaken
                             : Outcome::failed;
}

// Where there are no hard links the document moves to the new name, which rename() does in
// one step on every file system. rename() would replace a file of that name, and renameat2's
// RENAME_NOREPLACE is what such file systems often lack, so the name is first taken with a
// new empty file of our own, which only the rename then replaces. Until the save that follows,
// no document is at the old name: the defaults, as for the refused one.
Outcome renameAside(const std::filesystem::path& document, const std::filesystem::path& name) {
    FileDescriptor placeholder(
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!placeholder.isOpen()) {
        return errno == EEXIST ? Outcome::nameTaken : Outcome::failed;
    }
    if (::rename(document.c_str(), name.c_str()) == 0) {
        return Outcome::kept;
    }
    const int renameError = errno;
    ::unlink(name.c_str());
    errno = renameError;
    return errno == ENOENT ? Outcome::documentGone : Outcome::failed;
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

std::error_code keepRejectedDocument(const std::filesystem::path& document, Clock::TimePoint time,
                                     std::optional<std::filesystem::path>& keptAs) {
    bool hasHardLinks = true;
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        const std::filesystem::path name = rejectedDocumentName(document, time, attempt);
        Outcome outcome = hasHardLinks ? linkAside(document, name) : renameAside(document, name);
        if (outcome == Outcome::failed && hasHardLinks && refusesHardLinks(errno)) {
            hasHardLinks = false;
            outcome = renameAside(document, name);
        }
        switch (outcome) {
            case Outcome::kept:
                keptAs = name;
                return syncFolder(document.has_parent_path() ? document.parent_path() : ".");
            case Outcome::documentGone:
                return {};
            case Outcome::failed:
                return lastSystemError();
            case Outcome::nameTaken:
                break;
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

}  // namespace quorelle
