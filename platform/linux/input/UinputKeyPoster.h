#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "KeyTable.h"
#include "VirtualKeyboard.h"
#include "quorelle/ports/KeyEventPoster.h"
#include "quorelle/ports/Logger.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/ports/SeatDevice.h"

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
// failures, and the keyboard's return after one in one line.
//
// Closed (while the helper's session is inactive), the poster holds no keyboard and makes none:
// keys posted meanwhile, such as the release of a key held down before, are dropped, and so are
// keys still waiting for a new keyboard to settle. The kernel releases whatever the closed
// keyboard held down. Main thread only.
class UinputKeyPoster : public KeyEventPoster, public SeatDevice {
  public:
    using CreateKeyboard = std::function<VirtualKeyboardCreation()>;

    static constexpr MainQueue::Duration kSettleDelay{0.25};

    UinputKeyPoster(MainQueue& queue, Logger& logger, CreateKeyboard createKeyboard);
    ~UinputKeyPoster() override;

    UinputKeyPoster(const UinputKeyPoster&) = delete;
    UinputKeyPoster& operator=(const UinputKeyPoster&) = delete;

    // True when the keyboard exists, after creating it if there was none and the poster is
    // open.
    bool ensureKeyboard();
    // Whether the keyboard exists now; creates none.
    bool hasKeyboard() const;

    // Creates the keyboard now, so that the desktop knows it before the first key.
    void open() override;
    void close() override;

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
    bool isClosed_ = false;
};

}  // namespace quorelle
