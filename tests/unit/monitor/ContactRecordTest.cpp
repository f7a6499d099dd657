/*
 * Checks that raw contact records decode into contacts, mostly by a round trip: contactRecords
 * turns helper contacts into bytes and decodeContactRecords reads them back. One test builds its
 * record by hand instead, so an offset or byte order that writer and reader both got wrong would
 * still show. A null pointer or a count that is not positive must yield an empty list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "quorelle/monitor/ContactRecord.h"
#include "quorelle/monitor/ContactRecordWriter.h"

namespace quorelle {
namespace {

using ::testing::IsEmpty;

// The fractions are sums of powers of two, such as 0.0078125 = 1/128, so they pass through 32-bit
// floats unchanged and whole contacts can be compared for equality. Values differ by field and by
// n, so swapped fields or records are noticed.
TrackpadContact contactNumbered(std::int32_t n) {
    TrackpadContact contact;
    contact.identifier = n;
    contact.state = -n;
    contact.raw1 = 100 + n;
    contact.raw2 = -100 - n;
    contact.normalizedPosition = {0.125 * n, 1 - 0.125 * n};
    contact.size = 0.5 + n;
    contact.angle = -0.25 * n;
    contact.majorAxis = 2.75 + n;
    contact.minorAxis = 1.5 + n;
    contact.absolutePosition = {3.0625 * n, 9.5 - n};
    contact.raw3 = 0.0078125 * n;
    return contact;
}

TEST(ContactRecordTest, RecordsBecomeContactsInRecordOrder) {
    const std::vector<TrackpadContact> contacts = {contactNumbered(1), contactNumbered(2),
                                                   contactNumbered(3)};
    const auto records = contactRecords(contacts);
    EXPECT_EQ(decodeContactRecords(records.data(), 3), contacts);
}

// The fields are read byte by byte as little-endian, whatever the host's own order.
TEST(ContactRecordTest, FieldsAreReadLittleEndianAtTheirOffsets) {
    std::array<unsigned char, kMTContactRecordSize> record{};
    const std::array<unsigned char, 4> identifier{0x04, 0x03, 0x02, 0x01};
    const std::array<unsigned char, 4> minusTwo{0xFE, 0xFF, 0xFF, 0xFF};
    const std::array<unsigned char, 4> oneHalf{0x00, 0x00, 0x00, 0x3F};
    // Sign and exponent sit in the last two bytes: read as 0xC0400000 this is -3.0, just as
    // 0x3F000000 above is 0.5.
    const std::array<unsigned char, 4> minusThree{0x00, 0x00, 0x40, 0xC0};
    std::copy(identifier.begin(), identifier.end(), record.begin() + 16);
    std::copy(minusTwo.begin(), minusTwo.end(), record.begin() + 28);
    std::copy(oneHalf.begin(), oneHalf.end(), record.begin() + 36);
    std::copy(minusThree.begin(), minusThree.end(), record.begin() + 76);

    const auto contacts = decodeContactRecords(record.data(), 1);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].identifier, 0x01020304);
    EXPECT_EQ(contacts[0].raw2, -2);
    EXPECT_EQ(contacts[0].normalizedPosition.y, 0.5);
    EXPECT_EQ(contacts[0].raw3, -3.0);
}

TEST(ContactRecordTest, FloatsAreWidenedWithoutRounding) {
    TrackpadContact contact = contactNumbered(1);
    // 0.1 has no exact float, so the record holds 0.1f and the decoder must return about
    // 0.10000000149, not 0.1.
    contact.size = 0.1;
    const auto records = contactRecords(std::vector{contact});
    EXPECT_EQ(decodeContactRecords(records.data(), 1).at(0).size, static_cast<double>(0.1f));
}

// Leading bytes 0-15, bytes 44-47 and 68-75 carry values this system has no use for.
TEST(ContactRecordTest, UnnamedBytesHaveNoEffect) {
    const std::vector<TrackpadContact> contacts = {contactNumbered(1), contactNumbered(2),
                                                   contactNumbered(3)};
    const auto zeroFilled = contactRecords(contacts, std::byte{0x00});
    const auto garbageFilled = contactRecords(contacts, std::byte{0xA7});
    // Without this check the comparison below would prove nothing if the fill byte never reached
    // the records.
    ASSERT_NE(zeroFilled, garbageFilled);
    EXPECT_EQ(decodeContactRecords(garbageFilled.data(), 3),
              decodeContactRecords(zeroFilled.data(), 3));
}

TEST(ContactRecordTest, MissingRecordsOrNoCountGiveNoContacts) {
    const auto records = contactRecords(std::vector{contactNumbered(1)});
    EXPECT_THAT(decodeContactRecords(nullptr, 3), IsEmpty());
    EXPECT_THAT(decodeContactRecords(records.data(), 0), IsEmpty());
    EXPECT_THAT(decodeContactRecords(records.data(), -1), IsEmpty());
}

}  // namespace
}  // namespace quorelle
