#pragma once

#include <optional>
#include <string>

#include "quorelle/ports/LoginItems.h"
#include "quorelle/ports/UserDefaults.h"
#include "quorelle/support/Observable.h"

namespace quorelle {

struct LoginItemState {
    // As last read from the system.
    LoginItemStatus status = LoginItemStatus::notRegistered;
    // The description of the last failed registration change; none after a success.
    std::optional<std::string> errorMessage;

    bool operator==(const LoginItemState&) const = default;
};

// Opening the application at login. Several controllers may exist at once; each reads the
// system for itself and none hears of another's changes. It never polls: the status is read
// at construction, after every change and on refreshStatus(). Main thread only.
class LoginItemController {
  public:
    static constexpr const char* kDidApplyDefaultKey = "didApplyOpenAtLoginDefault";

    LoginItemController(LoginItems& loginItems, UserDefaults& userDefaults);

    const LoginItemState& state() const { return state_.get(); }
    [[nodiscard]] Observable<LoginItemState>::Subscription observe(
        Observable<LoginItemState>::Observer observer) {
        return state_.subscribe(std::move(observer));
    }

    // Switches opening at login on the first time for this user, and never again, so that a
    // user who switched it off keeps it off.
    void enableByDefaultIfNeeded();
    void setEnabled(bool enabled);
    void refreshStatus();

  private:
    LoginItems& loginItems_;
    UserDefaults& userDefaults_;
    Observable<LoginItemState> state_;
};

}  // namespace quorelle
