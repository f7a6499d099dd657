#include "TouchpadDescription.h"

#include <algorithm>
#include <numbers>

namespace quorelle::multitouch {

namespace {

// A driver that does not know its pad's resolution gives no physical size either; these are
// the measures of a typical laptop touchpad, so that millimetres stay plausible.
constexpr double kAssumedWidthMillimetres = 100;
constexpr double kAssumedHeightMillimetres = 70;

int span(const AxisRange& axis) {
    return axis.maximum - axis.minimum;
}

// Real pads report a little beyond the range they declare, and most often right at their
// edges, where the corners are: such a reading is taken as the edge itself.
int withinRange(const AxisRange& axis, int value) {
    return std::clamp(value, axis.minimum, axis.maximum);
}

double unitsPerMillimetre(const AxisRange& axis, double assumedMillimetres) {
    if (axis.resolution > 0) {
        return axis.resolution;
    }
    return span(axis) / assumedMillimetres;
}

}  // namespace

double AxisRange::fractionOf(int value) const {
    if (maximum <= minimum) {
        return 0;
    }
    return static_cast<double>(value - minimum) / (maximum - minimum);
}

std::string_view TouchpadDescription::unusableReason() const {
    if (reporting == ContactReporting::none) {
        return "it reports no finger positions";
    }
    if (!positionX || !positionY || span(*positionX) <= 0 || span(*positionY) <= 0) {
        return "it declares no usable position range";
    }
    if (slotCount <= 0) {
        return "it declares no multitouch slots";
    }
    if (!hasFingerTool) {
        return "it does not report fingers (BTN_TOOL_FINGER)";
    }
    return {};
}

TrackpadPoint TouchpadDescription::normalizedPosition(int x, int y) const {
    return {positionX->fractionOf(withinRange(*positionX, x)),
            1 - positionY->fractionOf(withinRange(*positionY, y))};
}

TrackpadPoint TouchpadDescription::millimetresFromBottomLeft(int x, int y) const {
    return {(withinRange(*positionX, x) - positionX->minimum) / unitsPerMillimetreX(),
            (positionY->maximum - withinRange(*positionY, y)) / unitsPerMillimetreY()};
}

double TouchpadDescription::touchMillimetres(const AxisRange& axis, int value) const {
    if (axis.resolution > 0) {
        return static_cast<double>(value) / axis.resolution;
    }
    return value / unitsPerMillimetreX();
}

double TouchpadDescription::orientationRadians(int value) const {
    if (!orientation || orientation->maximum <= 0) {
        return 0;
    }
    return static_cast<double>(value) / orientation->maximum * (std::numbers::pi / 2);
}

double TouchpadDescription::unitsPerMillimetreX() const {
    return unitsPerMillimetre(*positionX, kAssumedWidthMillimetres);
}

double TouchpadDescription::unitsPerMillimetreY() const {
    return unitsPerMillimetre(*positionY, kAssumedHeightMillimetres);
}

}  // namespace quorelle::multitouch
