#pragma once

#include <cstdint>
#include <vector>

#include "quorelle/gesture/TrackpadContact.h"

namespace quorelle {

// Converts the framework's contact records (`count` records of kMTContactRecordSize bytes,
// little-endian) into contacts in record order, floats widened to double. Null records or a
// count below one give no contacts.
std::vector<TrackpadContact> decodeContactRecords(const void* records, std::int32_t count);

}  // namespace quorelle
