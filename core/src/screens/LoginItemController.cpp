/*
 * Keeps an observable login item state, read back from the system after each change, and turns the
 * login item on once by default.
 */
#include "quorelle/screens/LoginItemController.h"

namespace quorelle {

LoginItemController::LoginItemController(LoginItems& loginItems, UserDefaults& userDefaults)
    : loginItems_(loginItems),
      userDefaults_(userDefaults),
      state_(LoginItemState{loginItems.status(), std::nullopt}) {}

void LoginItemController::enableByDefaultIfNeeded() {
    if (!userDefaults_.boolValue(kDidApplyDefaultKey)) {
        // Recorded before registering, so that the default is applied once even if registration
        // fails, and a person who turns it off later is not overruled.
        userDefaults_.setBoolValue(kDidApplyDefaultKey, true);
        if (state().status != LoginItemStatus::enabled) {
            setEnabled(true);
            return;
        }
    }
    refreshStatus();
}

void LoginItemController::setEnabled(bool enabled) {
    std::optional<std::string> error =
        enabled ? loginItems_.registerApplication() : loginItems_.unregisterApplication();
    state_.set({loginItems_.status(), std::move(error)});
}

void LoginItemController::refreshStatus() {
    // Keeps the last error message; setEnabled is what replaces it.
    state_.set({loginItems_.status(), state().errorMessage});
}

}  // namespace quorelle
