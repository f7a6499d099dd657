/*
 * Holds the shell's window list, the id of the active window and a counter that orders
 * activations, and answers every question from these three. Changes come in through the put,
 * replace, remove and note methods. A window must be listed before it is noted active, since an
 * unknown id is ignored. Only noteActive reports to the handlers; removing windows or losing focus
 * just clears the active id.
 */
#include "ApplicationWindows.h"

#include <algorithm>
#include <utility>

#include "RunningApplicationList.h"

namespace quorelle {

const ApplicationWindows::Entry* ApplicationWindows::find(const std::string& id) const {
    const auto found =
        std::ranges::find(entries_, id, [](const Entry& entry) { return entry.window.id; });
    return found == entries_.end() ? nullptr : &*found;
}

ApplicationWindows::Entry* ApplicationWindows::find(const std::string& id) {
    // Casting const away is sound because this overload runs only on a non-const object.
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

void ApplicationWindows::put(Window window) {
    if (Entry* known = find(window.id)) {
        // Only the window is replaced; the entry keeps its place and its lastActivation.
        known->window = std::move(window);
        return;
    }
    entries_.push_back({std::move(window)});
}

void ApplicationWindows::replaceAll(std::vector<Window> windows) {
    std::vector<Entry> entries;
    for (Window& window : windows) {
        // The lookup comes before the move, which may empty window.id. It searches the old
        // entries_, which stays untouched until the new list is complete.
        const Entry* known = find(window.id);
        entries.push_back({std::move(window), known != nullptr ? known->lastActivation : 0});
    }
    entries_ = std::move(entries);
    if (activeId_ && find(*activeId_) == nullptr) {
        activeId_.reset();
    }
}

void ApplicationWindows::remove(const std::string& id) {
    std::erase_if(entries_, [&id](const Entry& entry) { return entry.window.id == id; });
    if (activeId_ == id) {
        activeId_.reset();
    }
}

void ApplicationWindows::noteActive(const std::string& id) {
    Entry* entry = find(id);
    // Repeated notices for the active window stop here, so the counter grows only when the active
    // window changes.
    if (entry == nullptr || activeId_ == id) {
        return;
    }
    activeId_ = id;
    entry->lastActivation = ++activations_;
    activationHandlers_.report(entry->window.application.identifier);
}

void ApplicationWindows::noteInactive(const std::string& id) {
    // Shells may report the new window's focus before the old one's loss. A late notice for the
    // old window then leaves the new one active.
    if (activeId_ == id) {
        activeId_.reset();
    }
}

std::optional<std::string> ApplicationWindows::frontmostApplication() const {
    const Entry* active = activeId_ ? find(*activeId_) : nullptr;
    return active != nullptr ? active->window.application.identifier : std::nullopt;
}

ApplicationKind ApplicationWindows::frontmostApplicationKind() const {
    const Entry* active = activeId_ ? find(*activeId_) : nullptr;
    return active != nullptr ? active->window.application.kind : ApplicationKind::ordinary;
}

std::vector<RunningApplication> ApplicationWindows::runningApplications() const {
    std::vector<RunningApplication> applications;
    for (const Entry& entry : entries_) {
        addRunningApplication(applications, entry.window.application.identifier,
                              entry.window.isRegular);
    }
    return applications;
}

std::optional<std::string> ApplicationWindows::windowToActivate(
    const std::string& application) const {
    const Entry* chosen = nullptr;
    for (const Entry& entry : entries_) {
        // With >=, a tie goes to the later window: activations 0 and 0 choose the second, 3 and 0
        // the first. Real activations never tie, as each takes a new number from 1 up.
        if (entry.window.application.identifier == application &&
            (chosen == nullptr || entry.lastActivation >= chosen->lastActivation)) {
            chosen = &entry;
        }
    }
    return chosen != nullptr ? std::optional(chosen->window.id) : std::nullopt;
}

void ApplicationWindows::observeActivations(Workspace::ActivationHandler handler) {
    activationHandlers_.add(std::move(handler));
    activationHandlers_.startFrom(frontmostApplication());
}

}  // namespace quorelle
