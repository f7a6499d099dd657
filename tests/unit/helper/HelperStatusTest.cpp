/*
 * Checks the JSON form of the helper status in both directions: encoding followed by decoding
 * gives back an equal status, and hand-written documents show how decoding treats extra, absent,
 * unknown and malformed input.
 */
#include <gtest/gtest.h>

#include "quorelle/helper/HelperStatus.h"

namespace quorelle {
namespace {

TEST(HelperStatusTest, EveryAccessSurvivesTheRoundTrip) {
    for (const TouchpadAccess touchpad :
         {TouchpadAccess::readable, TouchpadAccess::notFound, TouchpadAccess::notReadable}) {
        for (const VirtualKeyboardAccess keyboard :
             {VirtualKeyboardAccess::ready, VirtualKeyboardAccess::missing,
              VirtualKeyboardAccess::notWritable}) {
            for (const CornerTapFilterState filter :
                 {CornerTapFilterState::off, CornerTapFilterState::on,
                  CornerTapFilterState::unavailable}) {
                // The quotation marks inside the text make the round trip depend on escaping.
                const HelperStatus status{4242, "Monitoring 1 trackpad \"x\"", touchpad, keyboard,
                                          filter};
                // Decoding gives an optional, and an empty one equals no status, so a failed
                // decode fails here too.
                EXPECT_EQ(decodeHelperStatus(encodeHelperStatus(status)), status);
            }
        }
    }
}

TEST(HelperStatusTest, ReadsTheDocumentOthersWrite) {
    // The unknown key is skipped, and the absent corner tap filter takes its default.
    const auto status = decodeHelperStatus(
        R"({"pid": 7, "monitorStatus": "Stopped", "touchpad": "notReadable",
            "virtualKeyboard": "missing", "later": {"added": true}})");
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, (HelperStatus{7, "Stopped", TouchpadAccess::notReadable,
                                     VirtualKeyboardAccess::missing}));
}

// A helper of another version may know states this one does not; they must not be shown as
// problems this one would name wrongly.
TEST(HelperStatusTest, UnknownOrMistypedValuesCountAsNoProblem) {
    const auto status = decodeHelperStatus(
        R"({"pid": "7", "monitorStatus": 3, "touchpad": "blocked", "virtualKeyboard": null,
            "cornerTapFilter": "sometimes"})");
    ASSERT_TRUE(status);
    // Each bad value falls back to its field's default without spoiling the document; the pid
    // written as a string is not converted.
    EXPECT_EQ(*status, HelperStatus{});
}

TEST(HelperStatusTest, AnythingButAnObjectIsNoStatus) {
    // Covers empty and cut-off text, valid JSON of other kinds, and a complete object followed by
    // more text.
    for (const char* document : {"", "{", "[]", "\"readable\"", "null", "{\"pid\": 1} trailing"}) {
        EXPECT_FALSE(decodeHelperStatus(document)) << document;
    }
}

}  // namespace
}  // namespace quorelle
