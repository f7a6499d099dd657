#pragma once

#include <functional>
#include <string>

#include "UinputDevicePath.h"
#include "quorelle/ports/AccessibilityTrust.h"

namespace quorelle {

// Synthesising input on Linux needs write access to the uinput device (granted to the seat's
// user by the udev rule installed with the helper), so that access is the trust.
class UinputAccessibilityTrust : public AccessibilityTrust {
  public:
    using ShowPrompt = std::function<void()>;

    explicit UinputAccessibilityTrust(ShowPrompt showPrompt,
                                      std::string uinputPath = kUinputDevicePath);

    bool isTrusted() override;
    void requestWithPrompt() override;

  private:
    ShowPrompt showPrompt_;
    std::string uinputPath_;
};

}  // namespace quorelle
