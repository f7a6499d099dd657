#pragma once

#include <optional>
#include <string>

#include "quorelle/helper/HelperStatus.h"

namespace quorelle {

// The one line the main window shows when the helper cannot do its work, the worst problem
// first: without a touchpad nothing happens at all, without the virtual keyboard only the
// actions that press keys fail.
struct PermissionNotice {
    std::string text;
    // Whether granting access can help; a missing touchpad needs a touchpad, not a permission.
    bool offersFix = false;

    bool operator==(const PermissionNotice&) const = default;
};

std::optional<PermissionNotice> permissionNoticeFor(const HelperStatus& status);
// The line about the touchpad alone, in the same words wherever a screen needs them.
std::optional<PermissionNotice> touchpadNoticeFor(TouchpadAccess access);

}  // namespace quorelle
