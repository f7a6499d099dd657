/*
 * Checks the two points where oversized action text is stopped: actionTextProblem judges the text
 * of one action in characters, and ConfigurationStore judges the size of the whole document when
 * it saves. The first test ties them together by encoding a configuration full of the longest
 * accepted texts and decoding it again. The last one saves to a real file in a temporary folder
 * and reads it through a second store, so it sees what reached the disk and not what the first
 * store holds in memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "quorelle/config/ActionTextLimits.h"
#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/FileContents.h"
#include "support/ManualClock.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

// The count is of pieces, not bytes: a four-byte character repeated 16,384 times is 16,384
// characters in 65,536 bytes.
std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += piece;
    }
    return text;
}

// The default has four corners with two slots each, so the same text lands in the document eight
// times.
AppConfiguration everySlot(const ActionKind& kind) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    for (CornerAssignment& assignment : configuration.assignments) {
        assignment.doubleTap = AssignedAction::make(kind);
        assignment.tripleTap = AssignedAction::make(kind);
    }
    return configuration;
}

// Whatever the picker lets through, eight slots of it make a document both programs read back,
// with room to spare: characters that take the most room as written are the worst case.
TEST(ActionTextLimitsTest, EightSlotsAtTheirLongestStayWellUnderWhatIsReadBack) {
    const struct {
        const char* name;
        ActionKind kind;
    } cases[] = {
        {"snippet of escaped control characters",
         ActionKind::textSnippet(repeated("\x01", ActionTextLimits::snippet))},
        {"snippet of four-byte characters",
         ActionKind::textSnippet(repeated("\xF0\x9F\x98\x80", ActionTextLimits::snippet))},
        {"address of quotes", ActionKind::openURL(repeated("\"", ActionTextLimits::address))},
        {"application of four-byte names",
         ActionKind::openApp(repeated("\xF0\x9F\x98\x80", ActionTextLimits::name),
                             repeated("\xF0\x9F\x98\x80", ActionTextLimits::name))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits are inclusive: a text of exactly the longest length raises no problem.
        EXPECT_EQ(actionTextProblem(c.kind), std::nullopt);
        const std::string document = encodeConfiguration(everySlot(c.kind));
        // With a cap of 1 MiB this bound is 1,048,576 * 8 / 10 = 838,860 bytes. JSON writes a
        // control character as six bytes, so that row alone needs 16,384 * 6 * 8 = 786,432 and
        // leaves about 52,000 for everything else. Raising the snippet limit soon breaks this.
        EXPECT_LT(document.size(), kMaximumFileContentsSize * 8 / 10);
        EXPECT_TRUE(std::holds_alternative<AppConfiguration>(decodeConfiguration(document)));
    }
}

TEST(ActionTextLimitsTest, ATextOneCharacterOverItsLimitIsRefused) {
    // Each character here takes two bytes, 32,770 in all, yet the message says 16,385: the limit
    // counts characters.
    EXPECT_EQ(actionTextProblem(ActionKind::textSnippet(repeated("\xC3\xA9", 16'385))),
              "This text is 16,385 characters long; a snippet holds at most 16,384.");
    EXPECT_EQ(actionTextProblem(ActionKind::runShortcut(std::string(1'025, 's'))),
              "This name is 1,025 characters long; a name holds at most 1,024.");
    // The second argument is measured as well as the name, and the message calls it a name too.
    EXPECT_EQ(actionTextProblem(ActionKind::openApp("Files", std::string(1'025, 'i'))),
              "This name is 1,025 characters long; a name holds at most 1,024.");
    EXPECT_EQ(actionTextProblem(ActionKind::switchApps()), std::nullopt);
}

// A hand-edited document may hold more than the picker lets through; a save that would pass
// what the readers accept is refused rather than written, and says so like any failed save.
TEST(ActionTextLimitsTest, ASaveThatWouldPassTheDocumentCapIsRefused) {
    test::TemporaryDirectory home;
    test::ManualClock clock;
    test::RecordingLogger logger;
    const fs::path file = home.path() / "Quorelle" / "configuration.json";
    ConfigurationStore store(file, clock, CategoryLogger(logger, "Quorelle", "App"));
    store.setAction(AssignedAction::make(ActionKind::switchApps()), TrackpadCorner::topLeft,
                    TapPattern::doubleTap);
    ASSERT_EQ(ConfigurationStore(file).configuration(), store.configuration());

    // The text alone is longer than the 1,048,576 bytes allowed, so no encoding of it could fit.
    // The error is about the document, not about the snippet limit it also exceeds.
    const std::error_code error =
        store.setAction(AssignedAction::make(ActionKind::textSnippet(std::string(1'100'000, 'x'))),
                        TrackpadCorner::topRight, TapPattern::doubleTap);

    EXPECT_EQ(error, FileContentsError::tooLarge);
    ASSERT_TRUE(store.saveFailure());
    EXPECT_EQ(store.saveFailure()->reason,
              "the settings would be larger than the 1 MiB that Quorelle reads back");
    EXPECT_LE(fs::file_size(file), kMaximumFileContentsSize);
    // A new store reads the file from disk, which must still lack the refused action.
    EXPECT_FALSE(
        ConfigurationStore(file).configuration().assignment(TrackpadCorner::topRight).doubleTap);
}

}  // namespace
}  // namespace quorelle
