/*
 * Runs `migrate` on configurations built in memory and compares the result with hand-written
 * values. Two tables probe which stored tuning numbers get replaced, and the remaining tests pin
 * down what must pass through unchanged and how the list of assignments is rewritten. No file or
 * store is involved.
 */
#include <gtest/gtest.h>

#include "quorelle/config/ConfigurationMigration.h"

namespace quorelle {
namespace {

// The braces passed in by the tests fill the settings by position: the first number is
// `cornerZone`, the third `tripleTapWindow`. Reordering those fields would silently change what
// the tables test.
AppConfiguration withRecognizer(const RecognizerSettings& recognizer) {
    auto configuration = AppConfiguration::makeDefault();
    configuration.recognizer = recognizer;
    return configuration;
}

TEST(ConfigurationMigrationTest, RetiredCornerZoneBecomesTheStandardOne) {
    // The pairs bracket the replaced band: 0.2201 and 0.2449 become 0.3, while 0.215 and 0.2451
    // just outside it stay.
    const struct {
        double stored;
        double migrated;
    } cases[] = {
        {0.23, 0.3},      {0.2201, 0.3}, {0.2449, 0.3}, {0.215, 0.215},
        {0.2451, 0.2451}, {0.3, 0.3},    {0.1, 0.1},
    };
    for (const auto& [stored, migrated] : cases) {
        const auto result = migrate(withRecognizer({stored, 0.45, 0.2, 0.28, 0.08}));
        EXPECT_EQ(result.recognizer.cornerZone, migrated) << stored;
    }
}

TEST(ConfigurationMigrationTest, RetiredTripleTapWindowsBecomeTheStandardOne) {
    // Two separate bands lead to 0.2, one around 0.25 and one around 0.45. A value between them,
    // such as 0.3, is kept.
    const struct {
        double stored;
        double migrated;
    } cases[] = {
        {0.45, 0.2}, {0.4509, 0.2},  {0.25, 0.2},    {0.2491, 0.2},
        {0.3, 0.3},  {0.452, 0.452}, {0.252, 0.252}, {0.2, 0.2},
    };
    for (const auto& [stored, migrated] : cases) {
        const auto result = migrate(withRecognizer({0.3, 0.45, stored, 0.28, 0.08}));
        EXPECT_EQ(result.recognizer.tripleTapWindow, migrated) << stored;
    }
}

TEST(ConfigurationMigrationTest, LeavesOtherSettingsAlone) {
    // Numbers retired for one field sit in others: 0.45 as `doubleTapWindow`, 0.23 and 0.25 in the
    // last two. Only the first and third may change, so matching goes by field, not by number.
    auto configuration = withRecognizer({0.23, 0.45, 0.45, 0.23, 0.25});
    configuration.isEnabled = false;
    const auto result = migrate(configuration);
    EXPECT_FALSE(result.isEnabled);
    EXPECT_EQ(result.recognizer, (RecognizerSettings{0.3, 0.45, 0.2, 0.23, 0.25}));
}

TEST(ConfigurationMigrationTest, DefaultStaysDefault) {
    EXPECT_EQ(migrate(AppConfiguration::makeDefault()), AppConfiguration::makeDefault());
}

// A disabled mute is dropped, not rewritten. The order of entries and the repeated bottom-right
// corner survive, and a slot that loses its action leaves its entry in place.
TEST(ConfigurationMigrationTest, RewritesMuteAndDropsDisabledActionsInPlace) {
    const auto mute = AssignedAction::make(ActionKind::mute());
    const auto url = AssignedAction::make(ActionKind::openURL("example.com"));
    const auto snippet = AssignedAction::make(ActionKind::textSnippet("hi"));
    auto disabledMute = AssignedAction::make(ActionKind::mute());
    disabledMute.isEnabled = false;
    auto disabledApp = AssignedAction::make(ActionKind::openApp("Notes", std::nullopt));
    disabledApp.isEnabled = false;

    auto configuration = AppConfiguration::makeDefault();
    configuration.assignments = {
        {TrackpadCorner::bottomRight, mute, disabledApp},
        {TrackpadCorner::topLeft, disabledMute, url},
        {TrackpadCorner::bottomRight, std::nullopt, snippet},
    };
    const auto result = migrate(configuration);

    // The rewritten action keeps the id of the old one; a fresh id would fail the comparison.
    const AssignedAction mediaMute{mute.id, ActionKind::media(MediaCommand::mute), true};
    const std::vector<CornerAssignment> expected{
        {TrackpadCorner::bottomRight, mediaMute, std::nullopt},
        {TrackpadCorner::topLeft, std::nullopt, url},
        {TrackpadCorner::bottomRight, std::nullopt, snippet},
    };
    EXPECT_EQ(result.assignments, expected);
}

}  // namespace
}  // namespace quorelle
