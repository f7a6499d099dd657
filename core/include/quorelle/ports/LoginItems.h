#pragma once

#include <optional>
#include <string>

namespace quorelle {

// The numbering is the system's own and is what usage reports carry.
enum class LoginItemStatus { notRegistered = 0, enabled = 1, requiresApproval = 2, notFound = 3 };

// The system's registration of this application to open at login.
class LoginItems {
  public:
    virtual ~LoginItems() = default;
    virtual LoginItemStatus status() const = 0;
    // Each returns the description of what failed, or none on success.
    virtual std::optional<std::string> registerApplication() = 0;
    virtual std::optional<std::string> unregisterApplication() = 0;
};

}  // namespace quorelle
