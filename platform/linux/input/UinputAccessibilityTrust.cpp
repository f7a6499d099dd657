/*
 * Answers through two callables chosen at construction, so the methods work alike for both
 * constructors.
 */
#include "UinputAccessibilityTrust.h"

#include <utility>

#include "UinputKeyPoster.h"
#include "UinputVirtualKeyboard.h"

namespace quorelle {

// Both lambdas hold the poster by reference, so it must outlive this object.
UinputAccessibilityTrust::UinputAccessibilityTrust(ShowPrompt showPrompt, UinputKeyPoster& keys)
    : showPrompt_(std::move(showPrompt)),
      ask_([&keys] { return keys.hasKeyboard(); }),
      prepare_([&keys] { return keys.ensureKeyboard(); }) {}

// Copying ask_ into prepare_ relies on ask_ being declared first, since members are initialised in
// declaration order.
UinputAccessibilityTrust::UinputAccessibilityTrust(ShowPrompt showPrompt, std::string uinputPath)
    : showPrompt_(std::move(showPrompt)),
      ask_([path = std::move(uinputPath)] { return UinputVirtualKeyboard::nodeOpens(path); }),
      prepare_(ask_) {}

bool UinputAccessibilityTrust::isTrusted() {
    return ask_();
}

bool UinputAccessibilityTrust::prepareInputSynthesis() {
    return prepare_();
}

void UinputAccessibilityTrust::requestWithPrompt() {
    if (showPrompt_) {
        showPrompt_();
    }
}

}  // namespace quorelle
