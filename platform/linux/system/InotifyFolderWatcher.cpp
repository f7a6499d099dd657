/*
 * Turns inotify events into FolderChange reports for one folder, with a single watch that sits
 * either on the folder or on its nearest existing ancestor. watch() places it and hooks the
 * descriptor to the event loop; readEvents() then passes each record to handle(), which picks the
 * handler by comparing watched_ with folder_. When the watched place goes or the next missing
 * folder appears, rewatch() searches again from the full path. If that fails, the descriptor is
 * closed and the observer is told through failed().
 */
#include "InotifyFolderWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

namespace quorelle {

namespace {

// The kernel sends IN_UNMOUNT and IN_IGNORED unasked, so the masks below do not list them.
constexpr std::uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;
constexpr std::uint32_t kFolderMask = IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_MOVED_TO |
                                      IN_MOVED_FROM | IN_DELETE | IN_CREATE | IN_DELETE_SELF |
                                      IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
// Above the folder only what makes a missing folder appear, or the watched one go.
constexpr std::uint32_t kAncestorMask =
    IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::error_code lastError() {
    return {errno, std::system_category()};
}

std::filesystem::path normalFolderPath(const std::filesystem::path& folder) {
    std::filesystem::path path = std::filesystem::absolute(folder).lexically_normal();
    // "/a/b/" has an empty file name and becomes "/a/b", so that each parent_path() step drops a
    // real folder. "/" has no relative part and stays as it is.
    if (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    return path;
}

std::optional<FolderChange::Kind> fileChangeKind(std::uint32_t mask) {
    using Kind = FolderChange::Kind;
    // Bits are tested rather than compared, because the mask can carry extra flags such as
    // IN_ISDIR.
    if (mask & IN_CLOSE_WRITE) {
        return Kind::written;
    }
    if (mask & IN_CLOSE_NOWRITE) {
        return Kind::closedWithoutWrite;
    }
    if (mask & IN_MOVED_TO) {
        return Kind::movedIn;
    }
    if (mask & (IN_DELETE | IN_MOVED_FROM)) {
        return Kind::removed;
    }
    if (mask & IN_CREATE) {
        return Kind::created;
    }
    return std::nullopt;
}

}  // namespace

InotifyFolderWatcher::~InotifyFolderWatcher() {
    // The notifier must go before its descriptor is closed, or it would go on polling a number
    // that may be reused.
    notifier_.reset();
    closeInotify();
}

std::error_code InotifyFolderWatcher::watch(const std::filesystem::path& folder,
                                            Observer observer) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        return lastError();
    }
    folder_ = normalFolderPath(folder);
    if (const std::error_code error = watchNearestExisting()) {
        closeInotify();
        return error;
    }
    observer_ = std::move(observer);
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readEvents(); });
    return {};
}

std::error_code InotifyFolderWatcher::watchNearestExisting() {
    std::filesystem::path candidate = folder_;
    // For "/a/b/c" with only "/a" present, this tries "/a/b/c" and "/a/b", then settles on "/a"
    // with the ancestor mask.
    for (;;) {
        const std::uint32_t mask = candidate == folder_ ? kFolderMask : kAncestorMask;
        const int descriptor = ::inotify_add_watch(fd_, candidate.c_str(), mask);
        if (descriptor >= 0) {
            // inotify returns the same descriptor for a folder it already watches, and removing
            // that one would end the watch just renewed.
            if (watchDescriptor_ >= 0 && watchDescriptor_ != descriptor) {
                ::inotify_rm_watch(fd_, watchDescriptor_);
            }
            watchDescriptor_ = descriptor;
            watched_ = candidate;
            return {};
        }
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        // IN_ONLYDIR makes a plain file in the folder's place fail with ENOTDIR, which counts as
        // missing. The root must end the search, as it is its own parent.
        if (!missing || candidate == candidate.root_path()) {
            return lastError();
        }
        candidate = candidate.parent_path();
    }
}

// One read per wake-up: the notifier fires again while events are left, and the event loop
// gets its turn in between.
void InotifyFolderWatcher::readEvents() {
    alignas(inotify_event) char buffer[8192];
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    for (ssize_t offset = 0; offset < length;) {
        // The kernel pads every record to the header's alignment.
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        handle(*event);
        // handle() can close the descriptor through a failed rewatch(); the records left in the
        // buffer are then dropped.
        if (fd_ < 0) {
            return;
        }
    }
}

void InotifyFolderWatcher::handle(const inotify_event& event) {
    // An overflow record has the descriptor -1, so it must be caught before the comparison below
    // discards it.
    if (event.mask & IN_Q_OVERFLOW) {
        observer_.changed({FolderChange::Kind::eventsLost, {}});
        return;
    }
    if (event.wd != watchDescriptor_) {
        return;  // a watch given up already, whose last events were still queued
    }
    if (watched_ == folder_) {
        handleInFolder(event);
    } else {
        handleInAncestor(event);
    }
}

void InotifyFolderWatcher::handleInFolder(const inotify_event& event) {
    // The loss is reported before the new search, so a folder that has already been recreated
    // gives folderVanished and then folderAppeared.
    if (event.mask & kGone) {
        observer_.changed({FolderChange::Kind::folderVanished, {}});
        rewatch();
        return;
    }
    // Events about the folder itself, such as closing it after a listing, carry no name.
    if (event.len == 0) {
        return;
    }
    if (const std::optional<FolderChange::Kind> kind = fileChangeKind(event.mask)) {
        observer_.changed({*kind, std::string(event.name)});
    }
}

void InotifyFolderWatcher::handleInAncestor(const inotify_event& event) {
    // With "/a/b/c" wanted and "/a" watched, the relative path is "b/c", so only an entry named
    // "b" counts.
    const bool nextFolderAppeared =
        event.len > 0 && (event.mask & (IN_CREATE | IN_MOVED_TO)) &&
        *folder_.lexically_relative(watched_).begin() == std::filesystem::path(event.name);
    if (nextFolderAppeared || (event.mask & kGone)) {
        rewatch();
    }
}

void InotifyFolderWatcher::rewatch() {
    if (const std::error_code error = watchNearestExisting()) {
        // Called from the notifier's own signal: it is disabled here and deleted with us.
        notifier_->setEnabled(false);
        closeInotify();
        observer_.failed(error);
        return;
    }
    if (watched_ == folder_) {
        observer_.changed({FolderChange::Kind::folderAppeared, {}});
    }
}

void InotifyFolderWatcher::closeInotify() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    watchDescriptor_ = -1;
}

}  // namespace quorelle
