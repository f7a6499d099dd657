#pragma once

#include <cstdint>
#include <vector>

#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle {

// Everything one call of the framework's frame callback delivers.
struct ContactFrame {
    std::int32_t deviceID = 0;
    std::int32_t frame = 0;
    // Seconds, in the framework's own time base.
    double timestamp = 0;
    std::vector<TrackpadContact> contacts;

    bool operator==(const ContactFrame&) const = default;
};

}  // namespace quorelle
