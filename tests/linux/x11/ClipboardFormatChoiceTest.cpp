/*
 * Checks which formats are kept from the targets a clipboard owner lists, from which target each
 * is read, and how Latin-1 text becomes UTF-8. Both functions work on plain values, so no X server
 * is needed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClipboardFormatChoice.h"

namespace quorelle {

// Stands outside the unnamed namespace, beside the type it prints, where GoogleTest finds it by
// argument-dependent lookup.
void PrintTo(const ClipboardFormatSource& source, std::ostream* stream) {
    *stream << source.format << " from " << source.target
            << (source.latin1ToUtf8 ? " (Latin-1)" : "");
}

namespace {

struct FormatChoiceCase {
    const char* name;
    std::vector<std::string> targets;
    std::vector<ClipboardFormatSource> chosen;
};

class ClipboardFormatChoiceTest : public testing::TestWithParam<FormatChoiceCase> {};

TEST_P(ClipboardFormatChoiceTest, KeepsWhatAQtClipboardOffersAgain) {
    EXPECT_EQ(chooseClipboardFormats(GetParam().targets), GetParam().chosen);
}

// Text is offered once, at the place of the first usable text target but read from the best one.
// In the first case STRING holds the second place and UTF8_STRING comes last, so text/plain is
// second and read from UTF8_STRING.
INSTANTIATE_TEST_SUITE_P(
    Targets, ClipboardFormatChoiceTest,
    testing::Values(
        FormatChoiceCase{"TextTakesThePlaceOfTheFirstTextTargetFromTheBestOne",
                         {"text/html", "STRING", "TEXT", "text/plain", "UTF8_STRING"},
                         {{"text/html", "text/html"}, {"text/plain", "UTF8_STRING"}}},
        FormatChoiceCase{
            "BareTextPlainBeforeLatin1", {"STRING", "text/plain"}, {{"text/plain", "text/plain"}}},
        FormatChoiceCase{"Latin1Only", {"STRING"}, {{"text/plain", "STRING", true}}},
        FormatChoiceCase{"NoTextFromTextOrCompoundTextAlone", {"TEXT", "COMPOUND_TEXT"}, {}},
        FormatChoiceCase{"ProtocolAndPrivateTargetsLeftOut",
                         {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "PIXMAP",
                          "application/x-qt-image", "text/x-moz-url", "image/png"},
                         {{"image/png", "image/png"}}},
        FormatChoiceCase{"ListedTwiceChosenOnce",
                         {"image/png", "image/png", "UTF8_STRING", "UTF8_STRING"},
                         {{"image/png", "image/png"}, {"text/plain", "UTF8_STRING"}}}),
    [](const testing::TestParamInfo<FormatChoiceCase>& test) { return test.param.name; });

// Bytes from 0x80 up become two: 0xE9 gives 0xC0 + 3 and 0x80 + 0x29, that is C3 A9.
TEST(Latin1ToUtf8Test, KeepsAsciiAndEncodesTheUpperHalf) {
    EXPECT_EQ(latin1ToUtf8("A\xe9\xff\x80"), "A\xc3\xa9\xc3\xbf\xc2\x80");
}

}  // namespace
}  // namespace quorelle
