/*
 * Each constructor stores its check as a function that runs on every question, so a no can become
 * a yes later without a new object.
 */
#include "UinputAccessibilityTrust.h"

#include <utility>

#include "UinputKeyPoster.h"
#include "UinputVirtualKeyboard.h"

namespace quorelle {

// The check keeps a reference to the poster, which must therefore outlive this object.
UinputAccessibilityTrust::UinputAccessibilityTrust(ShowPrompt showPrompt, UinputKeyPoster& keys)
    : showPrompt_(std::move(showPrompt)), canSendKeys_([&keys] { return keys.ensureKeyboard(); }) {}

UinputAccessibilityTrust::UinputAccessibilityTrust(ShowPrompt showPrompt, std::string uinputPath)
    : showPrompt_(std::move(showPrompt)), canSendKeys_([path = std::move(uinputPath)] {
          return UinputVirtualKeyboard::nodeOpens(path);
      }) {}

bool UinputAccessibilityTrust::isTrusted() {
    return canSendKeys_();
}

void UinputAccessibilityTrust::requestWithPrompt() {
    if (showPrompt_) {
        showPrompt_();
    }
}

}  // namespace quorelle
