#pragma once

#include <functional>
#include <string>

namespace quorelle {

// A row of the settings sheet whose control is one button.
struct SettingsOptionRow {
    std::string title;
    std::string subtitle;
    // A symbol name such as "power".
    std::string iconName;
    std::string actionTitle;
    bool isActionDisabled = false;
    std::function<void()> action;
};

}  // namespace quorelle
