#pragma once

#include <functional>

#include "quorelle/ports/MainQueue.h"
#include "quorelle/screens/ActionPickerModel.h"

namespace quorelle {

// What the main window's sheets need of the application; all of it outlives the window.
struct SheetServices {
    // Made afresh for every opening of the action picker, which reads the catalogues then.
    std::function<ActionPickerEnvironment()> pickerEnvironment;
    MainQueue& queue;
    // Keeps the helper's actions quiet while the calibration screen is open.
    std::function<void(bool)> setActionsSuppressed;
};

}  // namespace quorelle
