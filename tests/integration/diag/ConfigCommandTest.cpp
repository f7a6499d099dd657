/*
 * Runs the config command of the diagnostic program on documents and checks the JSON report it
 * prints. The tests go from a sample that loads unchanged, through an older document that loading
 * alters and one without actions, to documents that are refused. Each test writes or finds its
 * file, runs the program once for it and then looks at exit code, output and errors together.
 * Success gives exit code 0 and a report; a document that cannot be used gives 1, a reason on
 * standard error and no output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "DiagFixture.h"

namespace quorelle::test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class ConfigCommandTest : public DiagFixture {};

TEST_F(ConfigCommandTest, DescribesTheSampleDocument) {
    const ProcessResult result = runDiag({"config", samplePath("configuration.json")});

    // An assertion rather than an expectation: after a failed run there is no report to parse, and
    // the error text printed here says why.
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_THAT(result.standardError, IsEmpty());
    // The report must be a single line with its newline, so that programs reading line by line can
    // take it whole.
    ASSERT_EQ(std::count(result.standardOutput.begin(), result.standardOutput.end(), '\n'), 1)
        << "one line";
    const json report = json::parse(result.standardOutput);
    EXPECT_EQ(report["configuration"], json::parse(readFile(samplePath("configuration.json"))))
        << "the sample needs no migration";
    // Array order counts in this comparison while the order of object members does not. The slots
    // must therefore come corner by corner as listed.
    EXPECT_EQ(report["slots"], json::parse(R"([
        {"corner": "topLeft", "pattern": 2, "title": "Open URL",
         "subtitle": "Open a website or link", "displayTitle": "Open example.org",
         "actionType": "open_url"},
        {"corner": "topRight", "pattern": 3, "title": "Media", "subtitle": "Media controls",
         "displayTitle": "Play/Pause", "actionType": "media"},
        {"corner": "bottomLeft", "pattern": 2, "title": "Text Snippet",
         "subtitle": "Paste custom text", "displayTitle": "Paste \"Kind regards, Sam\"",
         "actionType": "text_snippet"}])"));
    EXPECT_EQ(report["assignedSlotsCount"], 3);
    EXPECT_EQ(report["enabledSlotsCount"], 3);
    EXPECT_EQ(report["hasDoubleTapAssignment"], true);
    EXPECT_EQ(report["hasTripleTapAssignment"], true);
    // The types come in alphabetical order here, not in slot order, which would be open_url,
    // media, text_snippet.
    EXPECT_EQ(report["configuredActionTypes"],
              json::parse(R"(["media","open_url","text_snippet"])"));
    EXPECT_EQ(report["hasEnabledAccessibilityAction"], true);
}

TEST_F(ConfigCommandTest, ShowsTheDocumentAsLoadingMigratesIt) {
    // A triple tap listed before the double tap of its corner, a "mute" action, and a
    // disabled action that loading drops.
    const std::string file = writeFile("configuration.json", R"({
        "isEnabled": false,
        "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.45,
                       "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
        "assignments": [
            {"corner": "bottomRight",
             "tripleTap": {"id": "5B0C1E2A-7F3D-4C59-9E61-2A8B7D4C3F10",
                           "kind": {"switchApps": {}}, "isEnabled": true},
             "doubleTap": {"id": "A1B2C3D4-E5F6-4718-92A3-B4C5D6E7F809",
                           "kind": {"mute": {}}, "isEnabled": true}},
            {"corner": "topLeft",
             "doubleTap": {"id": "0D9E8F7A-6B5C-4D3E-8F2A-1B0C9D8E7F6A",
                           "kind": {"openApp": {"name": "Files"}}, "isEnabled": false}}
        ]})");

    const ProcessResult result = runDiag({"config", file});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const json report = json::parse(result.standardOutput);
    // A document from before the corner tap filter reads with the filter on.
    EXPECT_EQ(report["configuration"], json::parse(R"({
        "isEnabled": false,
        "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                       "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
        "assignments": [
            {"corner": "bottomRight",
             "doubleTap": {"id": "A1B2C3D4-E5F6-4718-92A3-B4C5D6E7F809",
                           "kind": {"media": {"command": "mute"}}, "isEnabled": true},
             "tripleTap": {"id": "5B0C1E2A-7F3D-4C59-9E61-2A8B7D4C3F10",
                           "kind": {"switchApps": {}}, "isEnabled": true}},
            {"corner": "topLeft"}
        ],
        "isCornerTapFilterEnabled": true})"));
    // Both slots share one corner, and pattern 2 must come before pattern 3 although the document
    // lists them the other way round. The dropped topLeft action gives no slot.
    EXPECT_EQ(report["slots"], json::parse(R"([
        {"corner": "bottomRight", "pattern": 2, "title": "Media", "subtitle": "Media controls",
         "displayTitle": "Mute", "actionType": "media"},
        {"corner": "bottomRight", "pattern": 3, "title": "Switch Apps",
         "subtitle": "Switch to the previous app", "displayTitle": "Switch Apps",
         "actionType": "switch_apps"}])"));
    EXPECT_EQ(report["assignedSlotsCount"], 2);
    // The document as a whole is switched off, yet both slots count as enabled: the count follows
    // each action's own flag.
    EXPECT_EQ(report["enabledSlotsCount"], 2);
    EXPECT_EQ(report["configuredActionTypes"], json::parse(R"(["media","switch_apps"])"));
    EXPECT_EQ(report["hasEnabledAccessibilityAction"], true);
}

TEST_F(ConfigCommandTest, ReportsNoSlotsForADocumentWithoutActions) {
    const std::string file = writeFile("configuration.json", R"({"isEnabled": true,
        "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                       "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
        "assignments": []})");

    const ProcessResult result = runDiag({"config", file});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const json report = json::parse(result.standardOutput);
    // Without actions the lists must be present and empty, not null or left out, so a reader can
    // go through them without a special case.
    EXPECT_EQ(report["slots"], json::array());
    EXPECT_EQ(report["configuredActionTypes"], json::array());
    EXPECT_EQ(report["assignedSlotsCount"], 0);
    EXPECT_EQ(report["hasDoubleTapAssignment"], false);
    EXPECT_EQ(report["hasEnabledAccessibilityAction"], false);
}

TEST_F(ConfigCommandTest, GivesTheKindRuleMessageAlone) {
    const std::string file = writeFile("configuration.json", R"({"isEnabled": true,
        "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                       "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
        "assignments": [{"corner": "topLeft", "doubleTap": {
            "id": "0D9E8F7A-6B5C-4D3E-8F2A-1B0C9D8E7F6A",
            "kind": {"switchApps": {}, "mute": {}}, "isEnabled": true}}]})");

    const ProcessResult result = runDiag({"config", file});

    EXPECT_EQ(result.exitCode, 1);
    // The whole of standard error is compared, so neither the file's path nor a prefix may be
    // added to this message. The kind object holds two keys, switchApps and mute, where one is
    // expected.
    EXPECT_EQ(result.standardError, "Invalid number of keys found, expected one.\n");
    EXPECT_THAT(result.standardOutput, IsEmpty());
}

TEST_F(ConfigCommandTest, FailsWithAReasonForFilesThatCannotBeUsed) {
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    // The files are all written before the loop starts and share one temporary folder, so each
    // needs its own name. The last one is valid JSON and fails only because corner names are
    // case-sensitive: TopLeft is not topLeft.
    const Case cases[] = {
        {"missing", missingPath(), "missing.json"},
        {"invalid JSON", writeFile("broken.json", R"({"isEnabled": true,)"), "JSON"},
        {"unknown corner", writeFile("corner.json", R"({"isEnabled": true,
            "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                           "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
            "assignments": [{"corner": "TopLeft"}]})"),
         "corner"},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.name);

        const ProcessResult result = runDiag({"config", failing.file});

        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.standardError, HasSubstr(failing.reason));
        // The command line itself was right, so the usage text would only hide the real reason.
        EXPECT_THAT(result.standardError, Not(HasSubstr("Usage")));
        EXPECT_THAT(result.standardOutput, IsEmpty());
    }
}

}  // namespace
}  // namespace quorelle::test
