#include "LinuxDeviceAccess.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QtGlobal>
#include <array>
#include <cstring>
#include <string_view>

#include "DeviceAccessProbe.h"

namespace quorelle {

LinuxDeviceAccess::LinuxDeviceAccess(
    std::optional<std::vector<std::filesystem::path>> touchpadNodes,
    std::filesystem::path uinputNode)
    : fixedTouchpadNodes_(std::move(touchpadNodes)), uinputNode_(std::move(uinputNode)) {}

LinuxDeviceAccess::~LinuxDeviceAccess() {
    stopWatching();
}

TouchpadAccess LinuxDeviceAccess::touchpadAccess() {
    return probeTouchpadAccess(touchpadNodes());
}

VirtualKeyboardAccess LinuxDeviceAccess::virtualKeyboardAccess() {
    return probeVirtualKeyboardAccess(uinputNode_);
}

std::vector<std::filesystem::path> LinuxDeviceAccess::touchpadNodes() const {
    return fixedTouchpadNodes_ ? *fixedTouchpadNodes_ : udevTouchpadNodes();
}

// The nodes that are there, and the uinput node's folder, for the node that appears when the
// module is loaded; a touchpad that appears comes with a udev event of its own. A node that
// appeared since is watched from the next call on: it is a change of the list.
std::vector<std::filesystem::path> LinuxDeviceAccess::watchedPaths() const {
    std::vector<std::filesystem::path> paths;
    std::vector<std::filesystem::path> nodes = touchpadNodes();
    nodes.push_back(uinputNode_);
    for (std::filesystem::path& node : nodes) {
        std::error_code error;
        if (std::filesystem::exists(node, error)) {
            paths.push_back(std::move(node));
        }
    }
    paths.push_back(uinputNode_.parent_path());
    return paths;
}

void LinuxDeviceAccess::watchForChanges(Changed changed) {
    changed_ = std::move(changed);
    const std::vector<std::filesystem::path> paths = watchedPaths();
    // Called again from its own notification: the same watch goes on untouched.
    if (inotifyFd_ >= 0 && paths == watching_) {
        return;
    }
    closeWatch();
    if (!startInotify(paths)) {
        qWarning(
            "Cannot watch the input devices: %s; a granted permission needs a helper "
            "restart",
            std::strerror(errno));
    }
}

bool LinuxDeviceAccess::startInotify(const std::vector<std::filesystem::path>& paths) {
    inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ < 0) {
        return false;
    }
    for (const std::filesystem::path& path : paths) {
        const bool isFolder = path == uinputNode_.parent_path();
        inotify_add_watch(inotifyFd_, path.c_str(),
                          isFolder ? (IN_CREATE | IN_MOVED_TO | IN_ONLYDIR) : IN_ATTRIB);
    }
    watching_ = paths;
    notifier_ = std::make_unique<QSocketNotifier>(inotifyFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readEvents(); });
    return true;
}

void LinuxDeviceAccess::stopWatching() {
    closeWatch();
    changed_ = nullptr;
}

void LinuxDeviceAccess::closeWatch() {
    if (notifier_) {
        // It may be the notifier whose signal is running now.
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    if (inotifyFd_ >= 0) {
        ::close(inotifyFd_);
        inotifyFd_ = -1;
    }
    watching_.clear();
}

void LinuxDeviceAccess::readEvents() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool relevant = false;
    ssize_t length = 0;
    while ((length = ::read(inotifyFd_, buffer.data(), buffer.size())) > 0) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            // In the folder only the uinput node's name counts; /dev sees many others.
            const bool isFolderEvent = event->len > 0;
            relevant = relevant || !isFolderEvent ||
                       uinputNode_.filename() == std::string_view(event->name);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (relevant && changed_) {
        // The handler may watch anew, which replaces changed_.
        const Changed changed = changed_;
        changed();
    }
}

}  // namespace quorelle
