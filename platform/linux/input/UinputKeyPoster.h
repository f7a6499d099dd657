#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "KeyTable.h"
#include "VirtualKeyboard.h"
#include "quorelle/ports/KeyEventPoster.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"

namespace quorelle {

// Posts the core's keys through one virtual keyboard (UinputVirtualKeyboard in the helper).
//
// The keyboard is created when first needed and again after a failure: a creation that fails
// is tried again at the next use, and a write that fails drops the keyboard so that the next
// use makes a new one. Access granted while the helper runs (the module loaded, the udev rule
// installed) therefore works from the next key action on.
//
// A desktop reads keys from a new device only once it has noticed it, so for kSettleDelay
// after each creation the keys are held, and then written in the order they came. Keys posted
// while no keyboard can be created are dropped. A failure is logged once for a whole streak of
// failures, and the keyboard's return after one in one line. Main thread only.
class UinputKeyPoster : public KeyEventPoster {
  public:
    using CreateKeyboard = std::function<VirtualKeyboardCreation()>;

    static constexpr MainQueue::Duration kSettleDelay{0.25};

    UinputKeyPoster(MainQueue& queue, Logger& logger, CreateKeyboard createKeyboard);
    ~UinputKeyPoster() override;

    UinputKeyPoster(const UinputKeyPoster&) = delete;
    UinputKeyPoster& operator=(const UinputKeyPoster&) = delete;

    // True when the keyboard exists, after creating it if there was none.
    bool ensureKeyboard();

    void postKey(const KeyEvent& event) override;
    void postMediaKey(const MediaKeyEvent& event) override;
    void postEvdevKey(const EvdevKeyEvent& event) override;

  private:
    void post(const std::vector<EvdevKeyEvent>& events);
    void writeHeldEvents();
    void write(const std::vector<EvdevKeyEvent>& events);
    void reportFailure(const std::string& failure);

    MainQueue& queue_;
    CategoryLogger logger_;
    CreateKeyboard createKeyboard_;
    std::unique_ptr<VirtualKeyboard> keyboard_;
    // Present while the desktop may not yet have noticed a new keyboard.
    std::shared_ptr<WorkItem> settling_;
    std::vector<EvdevKeyEvent> heldEvents_;
    bool isFailing_ = false;
};

}  // namespace quorelle
