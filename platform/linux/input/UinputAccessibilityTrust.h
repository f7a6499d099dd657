#pragma once

#include <functional>
#include <string>

#include "UinputDevicePath.h"
#include "quorelle/ports/AccessibilityTrust.h"

namespace quorelle {

class UinputKeyPoster;

// Synthesised input on Linux goes through a uinput virtual keyboard, so the trust is whether
// one can be made.
class UinputAccessibilityTrust : public AccessibilityTrust {
  public:
    using ShowPrompt = std::function<void()>;

    // For the process that posts the keys: trusted exactly when the poster has its keyboard,
    // which preparing creates if there is none, so that a yes means the keys will be sent.
    UinputAccessibilityTrust(ShowPrompt showPrompt, UinputKeyPoster& keys);
    // For a process that only asks: whether the uinput node opens for writing. It posts no
    // keys, so preparing makes no device either and only asks the same.
    explicit UinputAccessibilityTrust(ShowPrompt showPrompt,
                                      std::string uinputPath = kUinputDevicePath);

    bool isTrusted() override;
    bool prepareInputSynthesis() override;
    void requestWithPrompt() override;

  private:
    ShowPrompt showPrompt_;
    // The two halves of the trust: the question alone, and the question after readying the
    // keyboard.
    std::function<bool()> ask_;
    std::function<bool()> prepare_;
};

}  // namespace quorelle
