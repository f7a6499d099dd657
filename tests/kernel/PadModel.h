#pragma once

#include <string>

#include "TouchpadDescription.h"
#include "UinputTouchpad.h"

namespace quorelle::kerneltest {

// A real touchpad the player can stand in for: its axes and who it says it is.
struct PadModel {
    multitouch::TouchpadDescription description;
    TouchpadIdentity identity;
};

// magicTrackpad2, synapticsPs2 or elanI2c; throws std::invalid_argument for any other name.
PadModel padModelNamed(const std::string& name);

}  // namespace quorelle::kerneltest
