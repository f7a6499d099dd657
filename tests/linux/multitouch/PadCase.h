#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "RealTouchpads.h"

namespace quorelle::multitouch::test {

// What a pad reports about the size of one contact, in its own units; a pad sends only the
// values of the axes it declares.
struct SizeReading {
    int touchMajor = 0;
    int pressure = 0;
    int padPressure = 0;
    int toolWidth = 0;
};

// A real pad and what it reads for a resting fingertip, a fingertip pressed hard and a flat
// palm.
struct PadCase {
    std::string name;
    TouchpadDescription description;
    SizeReading fingertip;
    SizeReading firmPress;
    SizeReading palm;
};

inline void PrintTo(const PadCase& pad, std::ostream* out) {
    *out << pad.name;
}

inline TouchpadDescription synapticsWidthOnly() {
    TouchpadDescription description = synapticsPastItsRange();
    description.padPressure.reset();
    return description;
}

// The pads that report a finger in slots or as the single touch. Touch lengths are in the X
// axis's units (47 per mm on the Magic Trackpad, 12.16 on the Elan pad); a firm press
// flattens a fingertip to 11–12 mm. Pressures: a fingertip presses a fifth of the range, the
// firm press is the 124 of 255 seen on Cypress pads, a palm presses most of it. Widths are
// of 0–15, where a fingertip is 5.
inline std::vector<PadCase> slotAndSingleTouchPads() {
    return {
        PadCase{"MagicTrackpadTouchLength",
                appleMagicTrackpad2(),
                {.touchMajor = 376},
                {.touchMajor = 560},
                {.touchMajor = 1000}},
        PadCase{"ElanTouchLengthWithoutResolution",
                elanWithoutResolution(),
                {.touchMajor = 97, .pressure = 40},
                {.touchMajor = 140, .pressure = 124},
                {.touchMajor = 255, .pressure = 90}},
        PadCase{"SynapticsContactPressure",
                synapticsPs2(),
                {.pressure = 52},
                {.pressure = 124},
                {.pressure = 220}},
        PadCase{"CypressContactPressure",
                cypressPressureOnly(),
                {.pressure = 52, .padPressure = 52},
                {.pressure = 124, .padPressure = 124},
                {.pressure = 230, .padPressure = 230}},
        PadCase{"AlpsPadPressure",
                alpsPadPressureOnly(),
                {.padPressure = 26},
                {.padPressure = 62},
                {.padPressure = 110}},
        PadCase{"HpSynapticsPadPressureAndWidth",
                synapticsPastItsRange(),
                {.padPressure = 50, .toolWidth = 5},
                {.padPressure = 124, .toolWidth = 7},
                {.padPressure = 200, .toolWidth = 14}},
        PadCase{"SemiMultitouchOneFinger",
                synapticsSemiMultitouch(),
                {.padPressure = 50, .toolWidth = 5},
                {.padPressure = 124, .toolWidth = 7},
                {.padPressure = 200, .toolWidth = 14}},
        PadCase{"SingleTouch",
                synapticsSingleTouch(),
                {.padPressure = 50, .toolWidth = 5},
                {.padPressure = 124, .toolWidth = 7},
                {.padPressure = 200, .toolWidth = 14}},
        PadCase{"WidthOnly",
                synapticsWidthOnly(),
                {.toolWidth = 5},
                {.toolWidth = 7},
                {.toolWidth = 14}},
    };
}

// Every pad of RealTouchpads.h, the one that reports without slots included. Its touch
// widths are at 12 units per millimetre: 8 mm for a fingertip, 21 mm for a palm.
inline std::vector<PadCase> everyRealTouchpad() {
    std::vector<PadCase> pads = slotAndSingleTouchPads();
    pads.push_back(PadCase{"ElantechProtocolA",
                           elantechProtocolA(),
                           {.touchMajor = 96, .pressure = 50},
                           {.touchMajor = 140, .pressure = 124},
                           {.touchMajor = 255, .pressure = 230}});
    return pads;
}

}  // namespace quorelle::multitouch::test
