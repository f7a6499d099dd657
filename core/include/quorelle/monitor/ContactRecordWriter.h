#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "quorelle/gesture/TrackpadContact.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle {

// The inverse of decodeContactRecords: lays contacts out as the framework's records, for
// every implementation of the framework interface. Header-only, so that the framework
// libraries, which are loaded into other programs, need no part of the core linked in.

inline void storeLittleEndian(std::uint32_t value, std::byte* destination) {
    for (int byte = 0; byte < 4; ++byte) {
        destination[byte] = static_cast<std::byte>((value >> (8 * byte)) & 0xFFU);
    }
}

// Writes the named fields of one record, narrowing doubles to float; the bytes the interface
// does not name are left as they are.
inline void writeContactRecord(const TrackpadContact& contact, std::byte* record) {
    namespace offset = MTContactRecordOffset;
    const auto storeInt = [record](std::size_t at, std::int32_t value) {
        storeLittleEndian(static_cast<std::uint32_t>(value), record + at);
    };
    const auto storeFloat = [record](std::size_t at, double value) {
        storeLittleEndian(std::bit_cast<std::uint32_t>(static_cast<float>(value)), record + at);
    };
    storeInt(offset::identifier, contact.identifier);
    storeInt(offset::state, contact.state);
    storeInt(offset::raw1, contact.raw1);
    storeInt(offset::raw2, contact.raw2);
    storeFloat(offset::normalizedX, contact.normalizedPosition.x);
    storeFloat(offset::normalizedY, contact.normalizedPosition.y);
    storeFloat(offset::size, contact.size);
    storeFloat(offset::angle, contact.angle);
    storeFloat(offset::majorAxis, contact.majorAxis);
    storeFloat(offset::minorAxis, contact.minorAxis);
    storeFloat(offset::absoluteX, contact.absolutePosition.x);
    storeFloat(offset::absoluteY, contact.absolutePosition.y);
    storeFloat(offset::raw3, contact.raw3);
}

// Lays `contacts` out in `records`, the unnamed bytes set to `filler`. `records` may be
// reused from frame to frame, so that a frame costs no allocation once the largest frame has
// been seen.
inline void writeContactRecords(std::span<const TrackpadContact> contacts,
                                std::vector<std::byte>& records, std::byte filler = std::byte{0}) {
    records.assign(contacts.size() * kMTContactRecordSize, filler);
    for (std::size_t index = 0; index < contacts.size(); ++index) {
        writeContactRecord(contacts[index], records.data() + index * kMTContactRecordSize);
    }
}

inline std::vector<std::byte> contactRecords(std::span<const TrackpadContact> contacts,
                                             std::byte filler = std::byte{0}) {
    std::vector<std::byte> records;
    writeContactRecords(contacts, records, filler);
    return records;
}

}  // namespace quorelle
