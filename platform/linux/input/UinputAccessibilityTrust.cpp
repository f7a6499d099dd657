#include "UinputAccessibilityTrust.h"

#include <unistd.h>

#include <utility>

namespace quorelle {

UinputAccessibilityTrust::UinputAccessibilityTrust(ShowPrompt showPrompt, std::string uinputPath)
    : showPrompt_(std::move(showPrompt)), uinputPath_(std::move(uinputPath)) {}

bool UinputAccessibilityTrust::isTrusted() {
    return access(uinputPath_.c_str(), W_OK) == 0;
}

void UinputAccessibilityTrust::requestWithPrompt() {
    if (showPrompt_) {
        showPrompt_();
    }
}

}  // namespace quorelle
