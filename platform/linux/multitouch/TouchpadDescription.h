#pragma once

#include <optional>
#include <string_view>

#include "quorelle/gesture/TrackpadPoint.h"

namespace quorelle::multitouch {

// The range of one absolute axis as the kernel declares it; resolution is in units per
// millimetre, 0 when the driver does not know it.
struct AxisRange {
    int minimum = 0;
    int maximum = 0;
    int resolution = 0;

    // Where `value` lies between minimum (0) and maximum (1); 0 for an empty range.
    double fractionOf(int value) const;
};

// How a touchpad tells where its fingers are.
enum class ContactReporting {
    // Multitouch slots with tracking ids (protocol B).
    slots,
    // Every finger anew in each report, without slots (protocol A); translated into slots.
    unslotted,
    // One position (ABS_X, ABS_Y) while BTN_TOUCH is down.
    singleTouch,
    // No finger positions at all.
    none,
};

// What the frames of a touchpad are measured against: its position axes and contact axes (an
// absent axis is one the device does not report), its number of slots and whether it
// reports fingers.
struct TouchpadDescription {
    ContactReporting reporting = ContactReporting::slots;
    // The multitouch position axes, or for a single-touch pad ABS_X and ABS_Y.
    std::optional<AxisRange> positionX;
    std::optional<AxisRange> positionY;
    std::optional<AxisRange> touchMajor;
    std::optional<AxisRange> touchMinor;
    std::optional<AxisRange> pressure;
    std::optional<AxisRange> orientation;
    // The single-touch pressure and finger width (ABS_PRESSURE, ABS_TOOL_WIDTH): one value
    // for the whole pad, all that many pads tell of a contact's size.
    std::optional<AxisRange> padPressure;
    std::optional<AxisRange> toolWidth;
    int slotCount = 0;
    bool hasFingerTool = false;
    // INPUT_PROP_SEMI_MT: with two or more fingers down, the slots hold the corners of the box
    // around them rather than fingers.
    bool isSemiMultitouch = false;

    // Why contacts cannot be assembled, for the user: empty when they can, that is with
    // positions on both axes with a usable range, slots or a single touch to follow touches
    // by, and finger reporting.
    std::string_view unusableReason() const;

    // Position in 0–1 on both axes, y = 1 at the top edge; a reading past the declared
    // range counts as the edge it passed.
    TrackpadPoint normalizedPosition(int x, int y) const;
    // Position in millimetres from the bottom-left corner, within the pad as above.
    TrackpadPoint millimetresFromBottomLeft(int x, int y) const;
    // A touch length on `axis` in millimetres; touch axes are given in position units, so
    // one without a resolution is measured with the X axis's.
    double touchMillimetres(const AxisRange& axis, int value) const;
    // Orientation in radians: the kernel reports a signed quarter turn scaled to the axis's
    // maximum. 0 when the device does not report orientation.
    double orientationRadians(int value) const;
    // Device units per millimetre, from the resolution or the assumed size of the pad.
    double unitsPerMillimetreX() const;
    double unitsPerMillimetreY() const;
};

}  // namespace quorelle::multitouch
