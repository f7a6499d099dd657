// Feeds the bytes the multitouch framework hands the monitor: a series of frames, each the
// contact records of one callback, decoded and played through a recognizer as the helper does.
//
// Input layout, little-endian: per frame one byte record count, an 8-byte double timestamp,
// a 4-byte device id, then the records (80 bytes each; a short last frame keeps whole records).

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "quorelle/gesture/TrackpadGestureRecognizer.h"
#include "quorelle/monitor/ContactRecord.h"
#include "quorelle/monitor/ContactRecordWriter.h"

namespace {

using namespace quorelle;
using fuzz::require;

constexpr std::array kIntegerOffsets{MTContactRecordOffset::identifier,
                                     MTContactRecordOffset::state, MTContactRecordOffset::raw1,
                                     MTContactRecordOffset::raw2};
constexpr std::array kFloatOffsets{
    MTContactRecordOffset::normalizedX, MTContactRecordOffset::normalizedY,
    MTContactRecordOffset::size,        MTContactRecordOffset::angle,
    MTContactRecordOffset::majorAxis,   MTContactRecordOffset::minorAxis,
    MTContactRecordOffset::absoluteX,   MTContactRecordOffset::absoluteY,
    MTContactRecordOffset::raw3};

std::uint32_t word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Widening to double and back keeps every value; a signalling NaN may come back quiet.
bool sameFloatBits(std::uint32_t a, std::uint32_t b) {
    return a == b || (std::isnan(std::bit_cast<float>(a)) && std::isnan(std::bit_cast<float>(b)));
}

// The writer is how the frameworks lay records out, so reading and writing must agree on
// every named field.
void checkRecordsRoundTrip(std::span<const std::uint8_t> records,
                           const std::vector<TrackpadContact>& contacts) {
    const std::vector<std::byte> rewritten = contactRecords(contacts);
    require(rewritten.size() == records.size(), "every record is rewritten");
    const std::span<const std::uint8_t> written(
        reinterpret_cast<const std::uint8_t*>(rewritten.data()), rewritten.size());
    for (std::size_t record = 0; record < records.size(); record += kMTContactRecordSize) {
        for (const std::size_t offset : kIntegerOffsets) {
            require(word(records, record + offset) == word(written, record + offset),
                    "an integer field reads back as written");
        }
        for (const std::size_t offset : kFloatOffsets) {
            require(sameFloatBits(word(records, record + offset), word(written, record + offset)),
                    "a float field reads back as written");
        }
    }
}

struct FrameHeader {
    std::uint8_t count;
    double timestamp;
    std::int32_t device;
};
constexpr std::size_t kHeaderSize = 1 + 8 + 4;

FrameHeader readHeader(const std::uint8_t* bytes) {
    std::uint64_t timestampBits = 0;
    for (int index = 0; index < 8; ++index) {
        timestampBits |= static_cast<std::uint64_t>(bytes[1 + index]) << (8 * index);
    }
    const std::uint32_t device =
        static_cast<std::uint32_t>(bytes[9]) | static_cast<std::uint32_t>(bytes[10]) << 8 |
        static_cast<std::uint32_t>(bytes[11]) << 16 | static_cast<std::uint32_t>(bytes[12]) << 24;
    return {bytes[0], std::bit_cast<double>(timestampBits), static_cast<std::int32_t>(device)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TrackpadGestureRecognizer recognizer(RecognizerConfiguration::standard());
    std::span<const std::uint8_t> input(data, size);
    std::int32_t frameNumber = 0;
    while (input.size() >= kHeaderSize) {
        const FrameHeader header = readHeader(input.data());
        input = input.subspan(kHeaderSize);
        const std::size_t count =
            std::min<std::size_t>(header.count, input.size() / kMTContactRecordSize);
        const std::span<const std::uint8_t> records = input.first(count * kMTContactRecordSize);
        input = input.subspan(records.size());

        ContactFrame frame{header.device, ++frameNumber, header.timestamp,
                           decodeContactRecords(records.data(), static_cast<std::int32_t>(count))};
        require(frame.contacts.size() == count, "one contact per record");
        checkRecordsRoundTrip(records, frame.contacts);
        recognizer.ingest(frame);
        recognizer.flush(header.timestamp);
    }
    return 0;
}
