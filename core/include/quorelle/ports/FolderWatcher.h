#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace quorelle {

// What the kernel said about a folder. For the changes of one file, `name` is that file's name
// in the folder; the folder's own events carry an empty name and mean that any of its files
// may have changed.
struct FolderChange {
    enum class Kind {
        // A file that was open for writing was closed.
        written,
        // A file that was open only for reading was closed.
        closedWithoutWrite,
        // A file was renamed into the folder, also over an existing one.
        movedIn,
        removed,
        created,
        // The folder now exists, after it did not when watching began or after it went away.
        folderAppeared,
        // The folder was removed or renamed; its files are gone from where they were.
        folderVanished,
        // The kernel dropped events; any file may have changed.
        eventsLost,
    };

    Kind kind;
    std::string name;

    bool operator==(const FolderChange&) const = default;

    // Whether the file `file` may now hold something else, or be gone: a write, a rename over
    // it, its removal, or the folder itself changing. Not a read, which closes the file as well
    // (a reader must not wake itself), nor a creation, whose write's close follows.
    bool mayHaveNewContent(std::string_view file) const {
        switch (kind) {
            case Kind::written:
            case Kind::movedIn:
            case Kind::removed:
                return name == file;
            case Kind::closedWithoutWrite:
            case Kind::created:
                return false;
            case Kind::folderAppeared:
            case Kind::folderVanished:
            case Kind::eventsLost:
                return true;
        }
        return true;
    }
};

// Tells which files of one folder change, as they change, so that a program can sleep until
// something happened instead of looking again and again. The folder need not exist yet. The
// callbacks run on the main thread.
class FolderWatcher {
  public:
    struct Observer {
        std::function<void(const FolderChange&)> changed;
        // Watching stopped for good (no kernel watch left, say); nothing is reported any more
        // and the caller has to look for itself from now on.
        std::function<void(std::error_code)> failed;
    };

    virtual ~FolderWatcher() = default;

    // Starts watching `folder`; one folder per watcher. An error means that it cannot be
    // watched at all (a file system without change events, no kernel watch left) and that
    // the observer is never called.
    virtual std::error_code watch(const std::filesystem::path& folder, Observer observer) = 0;
};

}  // namespace quorelle
