/*
 * Checks the conversion between the 16 bytes of a Uuid and its 36-character text, and the
 * properties of random ids. Writing yields upper case while parsing takes either case, so
 * kCanonical serves both as expected output and as input.
 */
#include <gtest/gtest.h>

#include <set>

#include "quorelle/config/Uuid.h"

namespace quorelle {
namespace {

constexpr std::string_view kCanonical = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
// The bytes stand in text order: the leading digits E6 are byte 0 and the final 5F is byte 15.
constexpr Uuid::Bytes kCanonicalBytes{0xE6, 0x21, 0xE1, 0xF8, 0xC3, 0x6C, 0x49, 0x5A,
                                      0x93, 0xFC, 0x0C, 0x24, 0x7A, 0x3E, 0x6E, 0x5F};

TEST(UuidTest, WritesUpperCaseHyphenatedForm) {
    EXPECT_EQ(Uuid(kCanonicalBytes).string(), kCanonical);
}

TEST(UuidTest, ParsesEitherLetterCase) {
    for (const std::string_view text :
         {kCanonical, std::string_view("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"),
          std::string_view("e621E1F8-c36C-495a-93Fc-0C247a3E6e5F")}) {
        const auto parsed = Uuid::parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->bytes(), kCanonicalBytes) << text;
    }
}

TEST(UuidTest, RejectsEverythingButTheHyphenatedForm) {
    // Several entries keep the full 36 characters, such as the moved hyphen, the leading space,
    // the trailing newline and the plus sign, so a length check alone would let them through.
    for (const std::string_view text : {
             "",
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5",     // one digit short
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0",   // one digit long
             "E621E1F8C36C495A93FC0C247A3E6E5F",        // no hyphens
             "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",  // braces
             "E621E1F8-C36C-495A-93FC0-C247A3E6E5F",    // hyphen moved
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",    // not a hex digit
             " E621E1F8-C36C-495A-93FC-0C247A3E6E5",    // leading space
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5\n",   // trailing newline
             "urn:uuid:E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
             "E621E1F8-C36C-495A-93FC+0C247A3E6E5F",
         }) {
        EXPECT_FALSE(Uuid::parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(UuidTest, RandomIsVersion4WithRfc4122Variant) {
    // Unset version and variant bits would still match by chance in about 1 of 64 ids (1/16 times
    // 1/4), hence many rounds.
    for (int round = 0; round < 64; ++round) {
        const auto id = Uuid::random();
        EXPECT_EQ(id.bytes()[6] >> 4, 0x4);
        EXPECT_EQ(id.bytes()[8] >> 6, 0b10);
        const auto text = id.string();
        // Bytes 0 to 5 take 12 digits and two hyphens come before byte 6, so the version digit is
        // at index 14.
        EXPECT_EQ(text[14], '4');
        EXPECT_EQ(Uuid::parse(text), id);
    }
}

TEST(UuidTest, RandomIdsDiffer) {
    // A set drops duplicates, so one repeated id would leave fewer than 1000 entries.
    std::set<std::string> seen;
    for (int round = 0; round < 1000; ++round) {
        seen.insert(Uuid::random().string());
    }
    EXPECT_EQ(seen.size(), 1000U);
}

}  // namespace
}  // namespace quorelle
