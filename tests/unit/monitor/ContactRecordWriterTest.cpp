/*
 * Checks the bytes that writeContactRecords puts into a caller's buffer: where each field lands,
 * what the gaps between fields hold and how long the buffer is afterwards. Fields are read back at
 * the interface's named offsets, so the decoder plays no part. A buffer may be used again, and its
 * earlier contents and length must not show in the next result.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "quorelle/monitor/ContactRecordWriter.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle {
namespace {

// Read back as a reader of the interface would, independent of the writer's helpers.
template <typename T>
T fieldAt(const std::vector<std::byte>& records, std::size_t record, std::size_t offset) {
    // memcpy works at any alignment and breaks no aliasing rule. Nothing checks the range, so a
    // test must assert the buffer's size before reading fields.
    T value;
    std::memcpy(&value, records.data() + record * kMTContactRecordSize + offset, sizeof value);
    return value;
}

// The list is positional and must follow the order of the struct's fields.
TrackpadContact contact(std::int32_t identifier, double base) {
    return {identifier,
            4,
            2,
            -3,
            {base + 0.1, base + 0.2},
            base + 0.3,
            -(base + 0.4),
            base + 0.5,
            base + 0.6,
            {base + 70.7, base + 80.8},
            base + 0.9};
}

void expectRecord(const std::vector<std::byte>& records, std::size_t index,
                  const TrackpadContact& expected) {
    namespace offset = MTContactRecordOffset;
    EXPECT_EQ(fieldAt<std::int32_t>(records, index, offset::identifier), expected.identifier);
    EXPECT_EQ(fieldAt<std::int32_t>(records, index, offset::state), expected.state);
    EXPECT_EQ(fieldAt<std::int32_t>(records, index, offset::raw1), expected.raw1);
    EXPECT_EQ(fieldAt<std::int32_t>(records, index, offset::raw2), expected.raw2);
    // Fractions such as 0.1 change when written as floats, so the expected doubles are narrowed
    // the same way; 0.1f compared with the double 0.1 would be unequal.
    const auto asFloat = [](double value) { return static_cast<float>(value); };
    EXPECT_EQ(fieldAt<float>(records, index, offset::normalizedX),
              asFloat(expected.normalizedPosition.x));
    EXPECT_EQ(fieldAt<float>(records, index, offset::normalizedY),
              asFloat(expected.normalizedPosition.y));
    EXPECT_EQ(fieldAt<float>(records, index, offset::size), asFloat(expected.size));
    EXPECT_EQ(fieldAt<float>(records, index, offset::angle), asFloat(expected.angle));
    EXPECT_EQ(fieldAt<float>(records, index, offset::majorAxis), asFloat(expected.majorAxis));
    EXPECT_EQ(fieldAt<float>(records, index, offset::minorAxis), asFloat(expected.minorAxis));
    EXPECT_EQ(fieldAt<float>(records, index, offset::absoluteX),
              asFloat(expected.absolutePosition.x));
    EXPECT_EQ(fieldAt<float>(records, index, offset::absoluteY),
              asFloat(expected.absolutePosition.y));
    EXPECT_EQ(fieldAt<float>(records, index, offset::raw3), asFloat(expected.raw3));
}

TEST(ContactRecordWriterTest, WritesEachContactAtTheInterfaceOffsets) {
    // 70000 does not fit in 16 bits and -5 needs the sign, so a truncated identifier shows. The
    // bases 0 and 1 make the two records differ.
    const std::vector<TrackpadContact> contacts = {contact(-5, 0), contact(70000, 1)};
    std::vector<std::byte> records;

    writeContactRecords(contacts, records);

    ASSERT_EQ(records.size(), 2 * kMTContactRecordSize);
    expectRecord(records, 0, contacts[0]);
    expectRecord(records, 1, contacts[1]);
}

TEST(ContactRecordWriterTest, LeavesTheBytesTheInterfaceDoesNotNameZero) {
    // Starts too long and full of 0xAB, so the writer has to shrink it from three records to one
    // and clear the old bytes.
    std::vector<std::byte> records(3 * kMTContactRecordSize, std::byte{0xAB});

    writeContactRecords(std::vector{contact(1, 0)}, records);

    ASSERT_EQ(records.size(), kMTContactRecordSize);
    for (const auto& [first, end] : {std::pair{0, 16}, std::pair{44, 48}, std::pair{68, 76}}) {
        for (int index = first; index < end; ++index) {
            EXPECT_EQ(records[static_cast<std::size_t>(index)], std::byte{0}) << "byte " << index;
        }
    }
}

TEST(ContactRecordWriterTest, AnEmptyFrameHasNoRecords) {
    std::vector<std::byte> records;
    // Fills the buffer first, so that the empty result comes from the second call and not from a
    // fresh vector.
    writeContactRecords(std::vector{contact(1, 0)}, records);

    writeContactRecords({}, records);

    EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace quorelle
