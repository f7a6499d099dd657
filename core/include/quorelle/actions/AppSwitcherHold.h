#pragma once

#include <memory>

#include "quorelle/ports/KeyEventPoster.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Opens the system's application switcher (Command held, Tab pressed) and keeps Command down
// only while the person is choosing. Every key and click made while it is down carries the
// modifier (on a Linux desktop, Alt: Alt+F opens a File menu, Alt+drag moves windows), so it
// comes up as soon as the choice is made:
// - when another application comes to the front, which the switcher does once something is
//   chosen in it;
// - when a touch begins anywhere on the trackpad: the person's next tap or click is the
//   choice, and it must not carry the modifier itself;
// - 30 seconds after the switcher opened, at the latest.
// Opening it again while it is held presses Tab once more, which moves the selection on.
// Main thread only.
class AppSwitcherHold {
  public:
    static constexpr MainQueue::Duration kLongestHold{30.0};

    AppSwitcherHold(KeyEventPoster& keys, Workspace& workspace, MainQueue& queue)
        : keys_(keys), workspace_(workspace), queue_(queue) {}

    void open();
    void touchBegan() { release(); }
    bool isHeld() const { return releaseAtTheLatest_ != nullptr; }

  private:
    void followActivations();
    void release();

    KeyEventPoster& keys_;
    Workspace& workspace_;
    MainQueue& queue_;
    std::shared_ptr<WorkItem> releaseAtTheLatest_;
    bool followsActivations_ = false;
};

}  // namespace quorelle
