#pragma once

#include "ProtocolATranslator.h"
#include "TouchpadDescription.h"

namespace quorelle::multitouch::test {

// Axis descriptions of real touchpads, as their kernel drivers declare them.

// Bluetooth/USB, hid-magicmouse: resolution on the position axes only.
inline TouchpadDescription appleMagicTrackpad2() {
    TouchpadDescription description;
    description.positionX = AxisRange{-3678, 3934, 47};
    description.positionY = AxisRange{-2478, 2587, 44};
    description.touchMajor = AxisRange{0, 1020, 0};
    description.touchMinor = AxisRange{0, 1020, 0};
    description.pressure = AxisRange{0, 253, 0};
    description.orientation = AxisRange{-31, 32, 0};
    description.slotCount = 16;
    description.hasFingerTool = true;
    return description;
}

// PS/2 synaptics: pressure but no touch size.
inline TouchpadDescription synapticsPs2() {
    TouchpadDescription description;
    description.positionX = AxisRange{1266, 5676, 45};
    description.positionY = AxisRange{1096, 4758, 68};
    description.pressure = AxisRange{0, 255, 0};
    description.slotCount = 2;
    description.hasFingerTool = true;
    return description;
}

// A Synaptics PS/2 pad as HP builds it in: no per-contact size at all, only the pad's
// pressure and finger width. It declares a range a little narrower than its sensor:
// readings such as X 5626 or Y 4469 and 1197 come from its very edges.
inline TouchpadDescription synapticsPastItsRange() {
    TouchpadDescription description;
    description.positionX = AxisRange{1472, 5472, 42};
    description.positionY = AxisRange{1408, 4448, 68};
    description.padPressure = AxisRange{0, 255, 0};
    description.toolWidth = AxisRange{0, 15, 0};
    description.slotCount = 2;
    description.hasFingerTool = true;
    return description;
}

// An ALPS PS/2 pad: its size is the pad's pressure, on a range of 0–127.
inline TouchpadDescription alpsPadPressureOnly() {
    TouchpadDescription description;
    description.positionX = AxisRange{0, 4095, 40};
    description.positionY = AxisRange{0, 2047, 36};
    description.padPressure = AxisRange{0, 127, 0};
    description.slotCount = 2;
    description.hasFingerTool = true;
    return description;
}

// A Cypress PS/2 pad: per-contact pressure and nothing else about size.
inline TouchpadDescription cypressPressureOnly() {
    TouchpadDescription description;
    description.positionX = AxisRange{0, 1872, 20};
    description.positionY = AxisRange{0, 1248, 20};
    description.pressure = AxisRange{0, 255, 0};
    description.padPressure = AxisRange{0, 255, 0};
    description.slotCount = 5;
    description.hasFingerTool = true;
    return description;
}

// An older Synaptics PS/2 pad that senses where two fingers are only as the box around them.
inline TouchpadDescription synapticsSemiMultitouch() {
    TouchpadDescription description;
    description.positionX = AxisRange{1472, 5712, 46};
    description.positionY = AxisRange{1408, 4756, 75};
    description.padPressure = AxisRange{0, 255, 0};
    description.toolWidth = AxisRange{0, 15, 0};
    description.slotCount = 2;
    description.hasFingerTool = true;
    description.isSemiMultitouch = true;
    return description;
}

// A Synaptics PS/2 pad in its single-finger mode: ABS_X and ABS_Y while BTN_TOUCH is down.
inline TouchpadDescription synapticsSingleTouch() {
    TouchpadDescription description;
    description.reporting = ContactReporting::singleTouch;
    description.positionX = AxisRange{1472, 5472, 42};
    description.positionY = AxisRange{1408, 4448, 68};
    description.padPressure = AxisRange{0, 255, 0};
    description.toolWidth = AxisRange{0, 15, 0};
    description.slotCount = 1;
    description.hasFingerTool = true;
    return description;
}

// An Elantech pad of the kind that reports every finger anew in each report, without slots
// (multitouch protocol A), with a touch width (in position units) and pressure per finger.
inline TouchpadDescription elantechProtocolA() {
    TouchpadDescription description;
    description.reporting = ContactReporting::unslotted;
    description.positionX = AxisRange{0, 1152, 12};
    description.positionY = AxisRange{0, 768, 12};
    description.touchMajor = AxisRange{0, 255, 0};
    description.pressure = AxisRange{0, 255, 0};
    description.padPressure = AxisRange{0, 255, 0};
    description.toolWidth = AxisRange{0, 15, 0};
    description.slotCount = ProtocolATranslator::kSlotCount;
    description.hasFingerTool = true;
    return description;
}

// An Elan pad whose driver knows no resolution: one touch length, no orientation.
inline TouchpadDescription elanWithoutResolution() {
    TouchpadDescription description;
    description.positionX = AxisRange{0, 1216, 0};
    description.positionY = AxisRange{0, 800, 0};
    description.touchMajor = AxisRange{0, 255, 0};
    description.pressure = AxisRange{0, 255, 0};
    description.slotCount = 5;
    description.hasFingerTool = true;
    return description;
}

}  // namespace quorelle::multitouch::test
