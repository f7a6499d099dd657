#pragma once

namespace quorelle {

// Whether this process may synthesise input events.
class AccessibilityTrust {
  public:
    virtual ~AccessibilityTrust() = default;

    // Asked afresh on every call; never cached. Only asks: makes nothing.
    virtual bool isTrusted() = 0;
    // Readies what synthesised input goes through, where that is made on demand (the helper's
    // virtual keyboard), and says whether input synthesised now will be sent. Asked right
    // before synthesising, so that a yes means the events reach the desktop.
    virtual bool prepareInputSynthesis() = 0;
    // Shows the system's prompt that leads the user to grant the permission.
    virtual void requestWithPrompt() = 0;
};

}  // namespace quorelle
