#pragma once

#include <QSocketNotifier>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "quorelle/ports/DeviceAccess.h"

namespace quorelle {

// The helper's devices on Linux: the touchpad event nodes udev lists and the uinput node.
// Granting access (a udev rule's ACL, chmod, loading uinput) sends no udev event for a node
// that stays, so changes are watched with inotify: attribute changes on the nodes, and the
// uinput node appearing in its folder.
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
    std::vector<std::filesystem::path> watchedPaths() const;
    bool startInotify(const std::vector<std::filesystem::path>& paths);
    void closeWatch();
    void readEvents();

    const std::optional<std::vector<std::filesystem::path>> fixedTouchpadNodes_;
    const std::filesystem::path uinputNode_;
    Changed changed_;
    std::vector<std::filesystem::path> watching_;
    int inotifyFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorelle
