#pragma once

#include <QSocketNotifier>
#include <filesystem>
#include <memory>

#include "quorelle/ports/FolderWatcher.h"

struct inotify_event;

namespace quorelle {

// Watches one folder through inotify, read on the main thread. While the folder does not exist
// it watches the nearest folder above it that does and moves down as the missing folders are
// created, so that a folder made later is followed from the moment it appears.
class InotifyFolderWatcher : public FolderWatcher {
  public:
    InotifyFolderWatcher() = default;
    InotifyFolderWatcher(const InotifyFolderWatcher&) = delete;
    InotifyFolderWatcher& operator=(const InotifyFolderWatcher&) = delete;
    ~InotifyFolderWatcher() override;

    std::error_code watch(const std::filesystem::path& folder, Observer observer) override;

  private:
    std::error_code watchNearestExisting();
    void readEvents();
    void handle(const inotify_event& event);
    void handleInFolder(const inotify_event& event);
    void handleInAncestor(const inotify_event& event);
    // Places the watch anew after the watched folder went or a missing one appeared.
    void rewatch();
    void closeInotify();

    int fd_ = -1;
    int watchDescriptor_ = -1;
    std::filesystem::path folder_;
    // folder_ itself, or the nearest existing folder above it.
    std::filesystem::path watched_;
    Observer observer_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorelle
