#pragma once

namespace quorelle {

// Whether this process may synthesise input events.
class AccessibilityTrust {
  public:
    virtual ~AccessibilityTrust() = default;

    // Asked afresh on every call; never cached.
    virtual bool isTrusted() = 0;
    // Shows the system's prompt that leads the user to grant the permission.
    virtual void requestWithPrompt() = 0;
};

}  // namespace quorelle
