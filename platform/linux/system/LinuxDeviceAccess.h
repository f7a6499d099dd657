#pragma once

#include <QSocketNotifier>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "quorelle/ports/DeviceAccess.h"

struct inotify_event;

namespace quorelle {

// The helper's devices on Linux: the touchpad event nodes udev lists and the uinput node.
// Granting access (a udev rule's ACL, chmod, loading uinput) sends no udev event for a node
// that stays, so changes are watched with inotify on the nodes' folders: attribute changes of
// the nodes, and the uinput node appearing. The folders, not the nodes: watching a file needs
// read access to it, which is exactly what a node without permission refuses.
class LinuxDeviceAccess : public DeviceAccess {
  public:
    // `touchpadNodes` stands in for udev's list where there is no udev (the tests).
    LinuxDeviceAccess(std::optional<std::vector<std::filesystem::path>> touchpadNodes,
                      std::filesystem::path uinputNode);
    ~LinuxDeviceAccess() override;

    TouchpadAccess touchpadAccess() override;
    VirtualKeyboardAccess virtualKeyboardAccess() override;
    void watchForChanges(Changed changed) override;
    void stopWatching() override;

  private:
    std::vector<std::filesystem::path> touchpadNodes() const;
    std::vector<std::filesystem::path> watchedNodes() const;
    bool startInotify(const std::vector<std::filesystem::path>& nodes);
    void closeWatch();
    bool concernsAWatchedNode(const inotify_event& event) const;
    void readEvents();

    const std::optional<std::vector<std::filesystem::path>> fixedTouchpadNodes_;
    const std::filesystem::path uinputNode_;
    Changed changed_;
    std::vector<std::filesystem::path> watching_;
    // Each watch descriptor's folder, to tell the watched nodes from their neighbours.
    std::map<int, std::filesystem::path> watchedFolders_;
    int inotifyFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorelle
