#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

namespace quorelle::test {

// Tells whether anything opened a file since the watch began, without ever blocking: for
// showing that a text naming the file was not read as rich text, whose pictures Qt loads.
class OpenWatch {
  public:
    explicit OpenWatch(const std::filesystem::path& file)
        : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(inotify_, file.c_str(), IN_OPEN);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { ::close(inotify_); }

    bool fileWasOpened() const {
        alignas(inotify_event) char events[4096];
        return ::read(inotify_, events, sizeof events) > 0;
    }

  private:
    int inotify_;
};

}  // namespace quorelle::test
