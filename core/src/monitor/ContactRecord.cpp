/*
 * Turns the framework's raw touch records into TrackpadContact values. decodeContactRecords walks
 * the block at a fixed stride, and every field is read at its own offset within a record. The
 * result owns its data, so it stays usable after the framework takes its buffer back.
 */
#include "quorelle/monitor/ContactRecord.h"

#include <cstring>

#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle {

namespace {

using Byte = unsigned char;

// The records are little-endian whatever the host is, so words are assembled byte by byte.
std::uint32_t littleEndianWord(const Byte* record, std::size_t offset) {
    // The four bytes from offset on must lie inside the record; nothing checks that here. Bytes 78
    // 56 34 12 give 0x12345678. Each byte is widened to unsigned before its shift, because a
    // promoted int could overflow into its sign bit at 24.
    const Byte* bytes = record + offset;
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::int32_t readInt32(const Byte* record, std::size_t offset) {
    return static_cast<std::int32_t>(littleEndianWord(record, offset));
}

double readFloat(const Byte* record, std::size_t offset) {
    const std::uint32_t bits = littleEndianWord(record, offset);
    float value;
    static_assert(sizeof value == sizeof bits);
    // Copying the bits avoids an aliasing violation: bytes 00 00 80 3F become 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return static_cast<double>(value);
}

TrackpadContact decodeContactRecord(const Byte* record) {
    namespace at = MTContactRecordOffset;
    TrackpadContact contact;
    contact.identifier = readInt32(record, at::identifier);
    contact.state = readInt32(record, at::state);
    contact.raw1 = readInt32(record, at::raw1);
    contact.raw2 = readInt32(record, at::raw2);
    contact.normalizedPosition = {readFloat(record, at::normalizedX),
                                  readFloat(record, at::normalizedY)};
    contact.size = readFloat(record, at::size);
    contact.angle = readFloat(record, at::angle);
    contact.majorAxis = readFloat(record, at::majorAxis);
    contact.minorAxis = readFloat(record, at::minorAxis);
    contact.absolutePosition = {readFloat(record, at::absoluteX), readFloat(record, at::absoluteY)};
    contact.raw3 = readFloat(record, at::raw3);
    return contact;
}

}  // namespace

std::vector<TrackpadContact> decodeContactRecords(const void* records, std::int32_t count) {
    std::vector<TrackpadContact> contacts;
    // The empty list still travels on as a frame, and TouchShapeLog takes it as the cue to forget
    // its logged touches.
    if (records == nullptr || count < 1) {
        return contacts;
    }
    const auto* bytes = static_cast<const Byte*>(records);
    contacts.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index = 0; index < count; ++index) {
        contacts.push_back(
            decodeContactRecord(bytes + static_cast<std::size_t>(index) * kMTContactRecordSize));
    }
    return contacts;
}

}  // namespace quorelle
