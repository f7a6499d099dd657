/*
 * Probes the touchpad and uinput nodes afresh on each query and reports when their access may have
 * changed. watchForChanges() puts inotify watches on the folders that hold the nodes; readEvents()
 * filters the events down to those nodes and calls the handler, which can query again. The handler
 * may also call watchForChanges() or stopWatching() from inside that call, so the notifier is
 * deleted later and the callback is copied before use.
 */
#include "LinuxDeviceAccess.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstring>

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
    // A fixed list wins even when it is empty; udev is asked only when none was given.
    return fixedTouchpadNodes_ ? *fixedTouchpadNodes_ : udevTouchpadNodes();
}

// A touchpad that appears comes with a udev event of its own; the uinput node appears when its
// module is loaded, which only its folder tells.
std::vector<std::filesystem::path> LinuxDeviceAccess::watchedNodes() const {
    std::vector<std::filesystem::path> nodes = touchpadNodes();
    nodes.push_back(uinputNode_);
    return nodes;
}

void LinuxDeviceAccess::watchForChanges(Changed changed) {
    // Stored before the early return, so a repeated call with the same nodes still installs its
    // new callback.
    changed_ = std::move(changed);
    const std::vector<std::filesystem::path> nodes = watchedNodes();
    // Called again from its own notification: the same watch goes on untouched.
    if (inotifyFd_ >= 0 && nodes == watching_) {
        return;
    }
    closeWatch();
    if (!startInotify(nodes)) {
        qWarning(
            "Cannot watch the input devices: %s; a granted permission needs a helper "
            "restart",
            std::strerror(errno));
    }
}

bool LinuxDeviceAccess::startInotify(const std::vector<std::filesystem::path>& nodes) {
    inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ < 0) {
        return false;
    }
    for (const std::filesystem::path& node : nodes) {
        // The folder is watched because a node that does not exist yet cannot be. IN_ATTRIB
        // reports changed permissions. Nodes in one folder, such as event3 and event5, share a
        // descriptor and thus one map entry.
        const int descriptor = inotify_add_watch(inotifyFd_, node.parent_path().c_str(),
                                                 IN_ATTRIB | IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
        // A folder that cannot be watched is skipped, and the others still report.
        if (descriptor >= 0) {
            watchedFolders_[descriptor] = node.parent_path();
        }
    }
    watching_ = nodes;
    notifier_ = std::make_unique<QSocketNotifier>(inotifyFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readEvents(); });
    return true;
}

void LinuxDeviceAccess::stopWatching() {
    closeWatch();
    // Cleared here and not in closeWatch(), which watchForChanges() calls after storing the new
    // callback.
    changed_ = nullptr;
}

void LinuxDeviceAccess::closeWatch() {
    if (notifier_) {
        // It may be the notifier whose signal is running now.
        notifier_->setEnabled(false);
        // release() empties notifier_ at once, so startInotify() can fill it while the old
        // notifier waits for the event loop to delete it.
        notifier_.release()->deleteLater();
    }
    if (inotifyFd_ >= 0) {
        ::close(inotifyFd_);
        inotifyFd_ = -1;
    }
    watching_.clear();
    watchedFolders_.clear();
}

// The folders hold many other nodes (all of /dev for uinput's).
bool LinuxDeviceAccess::concernsAWatchedNode(const inotify_event& event) const {
    const auto folder = watchedFolders_.find(event.wd);
    if (event.len == 0 || folder == watchedFolders_.end()) {
        return false;
    }
    // Folder "/dev" and name "uinput" give "/dev/uinput", which must equal a listed path exactly.
    const std::filesystem::path node = folder->second / event.name;
    return std::find(watching_.begin(), watching_.end(), node) != watching_.end();
}

void LinuxDeviceAccess::readEvents() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool relevant = false;
    ssize_t length = 0;
    // Reads until the queue is empty, when the non-blocking read returns -1. Several events on a
    // node in one burst thus lead to a single call of the handler.
    while ((length = ::read(inotifyFd_, buffer.data(), buffer.size())) > 0) {
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            relevant = relevant || concernsAWatchedNode(*event);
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
