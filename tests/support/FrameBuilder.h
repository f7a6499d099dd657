#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle::test {

// Contacts shaped like the ones a trackpad reports: a fingertip is small, a palm is large
// and flat. State 3 is a contact's first frame, 4 every frame after it.
inline TrackpadContact fingertip(std::int32_t identifier, TrackpadPoint position,
                                 std::int32_t state = 3) {
    TrackpadContact contact;
    contact.identifier = identifier;
    contact.state = state;
    contact.normalizedPosition = position;
    contact.size = 1.0;
    contact.majorAxis = 1.2;
    contact.minorAxis = 1.0;
    contact.absolutePosition = {position.x * 16, position.y * 11};
    return contact;
}

inline TrackpadContact palm(std::int32_t identifier, TrackpadPoint position) {
    TrackpadContact contact = fingertip(identifier, position, 4);
    contact.size = 2.5;
    contact.majorAxis = 3.5;
    contact.minorAxis = 2.5;
    return contact;
}

// Frame numbers follow the timestamp, as a pad reporting every millisecond would number them.
inline ContactFrame frameAt(double timestamp, std::vector<TrackpadContact> contacts = {},
                            std::int32_t deviceID = 1) {
    const auto frameNumber = static_cast<std::int32_t>(timestamp * 1000);
    return ContactFrame{deviceID, frameNumber, timestamp, std::move(contacts)};
}

// Where a pad's clock may stand when a gesture is made: just started, or running for minutes
// or days. Time rules are checked at each, because differences of large timestamps in
// seconds are not exact.
struct ClockBase {
    const char* name;
    double seconds;
};

inline const std::vector<ClockBase> kClockBases = {
    {"Base0", 0.0}, {"Base1000", 1e3}, {"Base2417_2", 2417.2}, {"Base1000000", 1e6}};

inline std::string clockBaseName(const ClockBase& base) {
    return base.name;
}

inline void PrintTo(const ClockBase& base, std::ostream* out) {
    *out << base.name;
}

// The smallest step of frame time a pad reports.
inline constexpr double kMicrosecond = 1e-6;

}  // namespace quorelle::test
