/*
 * Feeds touch recordings to the replay command and checks the events it prints, one JSON object
 * per line. Recording builds the input text frame by frame; the fixture runs the program and
 * parses the output. Most tests turn on timing: a finished double tap is held back for a while in
 * case a third tap follows, and is released by a flush line, by a later frame or by the end of the
 * input. Others cover the configuration's tuning, malformed lines and files that cannot be read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "DiagFixture.h"

namespace quorelle::test {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using ::testing::DoubleEq;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds one contact with the size of a fingertip; a test that needs something else, such as a
// palm, changes the member afterwards. Positions run from 0 to 1 with y growing upwards, so (0.1,
// 0.9) is in the top left corner.
json fingertipContact(int identifier, double x, double y, int state) {
    return {{"identifier", identifier},
            {"state", state},
            {"raw1", 0},
            {"raw2", 0},
            {"normalizedPosition", {{"x", x}, {"y", y}}},
            {"size", 1.0},
            {"angle", 1.5},
            {"majorAxis", 1.1},
            {"minorAxis", 0.9},
            {"absolutePosition", {{"x", x * 105}, {"y", y * 72}}},
            {"raw3", 0.3}};
}

// A recording built line by line, shaped like what the trackpad library delivers.
class Recording {
  public:
    // A frame without contacts leaves the member out altogether, and this is how a recording says
    // that every finger has been lifted. Frame numbers go up by one for each call, while flush and
    // raw lines use none.
    Recording& frame(double timestamp, std::vector<json> contacts = {}) {
        json line = {{"deviceID", 3}, {"frame", frameNumber_++}, {"timestamp", timestamp}};
        if (!contacts.empty()) {
            line["contacts"] = std::move(contacts);
        }
        return raw(line.dump());
    }

    // A fingertip resting 0.1 s at one place, then lifted; ends at start + 0.1.
    Recording& tap(int identifier, double x, double y, double start) {
        // The first frame has state 3 and the later ones state 4, as for a finger that comes down
        // and then stays. The empty frame at the end is what finishes the tap.
        frame(start, {fingertipContact(identifier, x, y, 3)});
        frame(start + 0.04, {fingertipContact(identifier, x, y, 4)});
        frame(start + 0.08, {fingertipContact(identifier, x, y, 4)});
        return frame(start + 0.1);
    }

    // Writes both members every time; tests that need force left out pass their own line to raw.
    Recording& flush(double at, bool force) {
        return raw(json{{"flush", at}, {"force", force}}.dump());
    }

    // Takes the line as it is, valid or not, and ends it with a newline. An empty string therefore
    // gives a blank line, which still counts in the line numbers of error messages.
    Recording& raw(const std::string& line) {
        text_ += line + "\n";
        return *this;
    }

    const std::string& text() const { return text_; }

  private:
    // Starts above zero so that a frame number in the output can be told from the 0 that stands
    // for a number left out.
    int frameNumber_ = 40;
    std::string text_;
};

// Works on ordered_json because that type keeps members as they were written; plain json would
// sort them by name and hide a wrong order.
std::vector<std::string> memberNames(const ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& member : object.items()) {
        names.push_back(member.key());
    }
    return names;
}

class ReplayCommandTest : public DiagFixture {};

// --- The bundled recordings ---

struct SampleCase {
    // Also becomes the last part of the test's name, so it must be unique within its suite and
    // made of letters, digits and underscores.
    const char* name;
    const char* recording;
    const char* corner;
    int pattern;
    // End of the last tap: the last empty frame before the flush directive.
    double timestamp;
};

// GoogleTest finds this function by the argument's type when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const SampleCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ReplaySampleTest : public DiagFixture, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ReplaySampleTest, GivesExactlyTheRecordedGesture) {
    const SampleCase& sample = GetParam();

    const ProcessResult result = runDiag({"replay", samplePath(sample.recording)});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_THAT(result.standardError, IsEmpty());
    const auto gestures = linesOfEvent(jsonLines(result.standardOutput), "gesture");
    ASSERT_EQ(gestures.size(), 1u) << result.standardOutput;
    // The member list is exact, so a new or moved member in the gesture line fails here even if
    // the values are right.
    EXPECT_THAT(memberNames(gestures[0]), ElementsAre("event", "corner", "pattern", "timestamp"));
    EXPECT_EQ(gestures[0]["corner"], sample.corner);
    EXPECT_EQ(gestures[0]["pattern"], sample.pattern);
    // DoubleEq allows a few units in the last place, so the time must come through the program
    // almost bit for bit.
    EXPECT_THAT(gestures[0]["timestamp"].get<double>(), DoubleEq(sample.timestamp));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ReplaySampleTest,
    ::testing::Values(SampleCase{"doubleTap", "double-tap.jsonl", "topLeft", 2, 2417.892143},
                      SampleCase{"tripleTap", "triple-tap.jsonl", "topRight", 3, 3081.629156}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ReplayCommandTest, ReadsStandardInputLikeAFile) {
    const std::string recording = samplePath("double-tap.jsonl");

    const ProcessResult fromFile = runDiag({"replay", recording});
    const ProcessResult fromInput = runDiag({"replay"}, readFile(recording));

    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.standardError;
    // Comparing the two outputs alone would also pass if both held no gesture.
    EXPECT_THAT(linesOfEvent(jsonLines(fromInput.standardOutput), "gesture"), ::testing::SizeIs(1));
    EXPECT_EQ(jsonLines(fromInput.standardOutput), jsonLines(fromFile.standardOutput));
}

TEST_F(ReplayCommandTest, WritesSnapshotAndEndLinesWithTheirMembersInOrder) {
    // State 0 is no touch: the contact counts towards the total but not towards the valid ones,
    // hence 1 and 2 in the expected first line.
    json notTouching = fingertipContact(8, 0.5, 0.5, 0);
    Recording recording;
    recording.frame(1.0, {fingertipContact(7, 0.1, 0.9, 3), notTouching})
        .frame(1.1, {fingertipContact(7, 0.3, 0.7, 4)})
        .frame(1.25, {fingertipContact(7, 0.5, 0.5, 4)})
        .frame(1.3);

    const ProcessResult result = runDiag({"replay"}, recording.text());

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const auto lines = jsonLines(result.standardOutput);
    // Four frames give three lines: the start at 1.0, one sample and the end at 1.3. The frame at
    // 1.1 gives no line of its own.
    ASSERT_EQ(lines.size(), 3u) << result.standardOutput;
    const std::vector<std::string> snapshotMembers = {"event",
                                                      "deviceID",
                                                      "frame",
                                                      "identifier",
                                                      "state",
                                                      "position",
                                                      "corner",
                                                      "validContactCount",
                                                      "totalContactCount"};

    EXPECT_EQ(memberNames(lines[0]), snapshotMembers);
    EXPECT_EQ(lines[0], ordered_json::parse(R"({"event":"touchBegan","deviceID":3,"frame":40,
        "identifier":7,"state":3,"position":{"x":0.1,"y":0.9},"corner":"topLeft",
        "validContactCount":1,"totalContactCount":2})"));

    // The touch has left every zone by the time it is sampled.
    EXPECT_EQ(memberNames(lines[1]), snapshotMembers);
    EXPECT_EQ(lines[1]["event"], "touchSample");
    // Numbering starts at 40, so 42 is the third frame, 0.25 s after the touch began. The second
    // frame, 41, came after 0.1 s and was not sampled.
    EXPECT_EQ(lines[1]["frame"], 42);
    EXPECT_TRUE(lines[1]["corner"].is_null());
    EXPECT_EQ(lines[1]["validContactCount"], 1);
    EXPECT_EQ(lines[1]["totalContactCount"], 1);

    EXPECT_THAT(memberNames(lines[2]), ElementsAre("event", "identifier", "duration", "travel"));
    EXPECT_EQ(lines[2]["event"], "touchEnded");
    EXPECT_EQ(lines[2]["identifier"], 7);
    // The duration is 1.3 - 1.0, which is not exactly 0.3 in binary, so a small tolerance is
    // needed.
    EXPECT_THAT(lines[2]["duration"].get<double>(), DoubleNear(0.3, 1e-9));
    // The finger goes from (0.1, 0.9) to (0.5, 0.5), 0.4 along each axis, and the square root of
    // 0.16 + 0.16 is 0.565685.
    EXPECT_THAT(lines[2]["travel"].get<double>(), DoubleNear(0.565685, 1e-6));
}

// --- Which tuning the recognizer gets ---

// Two taps at (x, y) ending at 10.1 and 10.4, and a flush that releases a held double tap.
std::string doubleTapAt(double x, double y) {
    // The flush comes 0.3 s after the second tap, later than the 0.2 s for which a double tap is
    // held, so it needs no force.
    return Recording().tap(1, x, y, 10.0).tap(2, x, y, 10.3).flush(10.7, false).text();
}

// Only the zone size varies, so a difference between two results comes from the zone. The empty
// list is written as json::array() because empty braces would not give an array.
std::string documentWithCornerZone(double cornerZone) {
    return json{{"isEnabled", true},
                {"recognizer",
                 {{"cornerZone", cornerZone},
                  {"doubleTapWindow", 0.45},
                  {"tripleTapWindow", 0.2},
                  {"maximumTapDuration", 0.28},
                  {"maximumTapTravel", 0.08}}},
                {"assignments", json::array()}}
        .dump();
}

struct TuningCase {
    const char* name;
    // none leaves the option out, document writes the text below to a file, and missing passes a
    // path where no file exists.
    enum class Config { none, document, missing } config;
    std::string document;
    double x;
    double y;
    bool recognised;
    // Whether the user is told that the default configuration is used instead.
    bool warns;
};

void PrintTo(const TuningCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ReplayTuningTest : public DiagFixture, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(ReplayTuningTest, TakesTheTuningOfTheConfigurationDocument) {
    const TuningCase& tuning = GetParam();
    std::vector<std::string> arguments = {"replay"};
    std::string configPath;
    if (tuning.config != TuningCase::Config::none) {
        configPath = tuning.config == TuningCase::Config::document
                         ? writeFile("configuration.json", tuning.document)
                         : missingPath();
        // The option and its path are two separate arguments, and they are added only when the
        // case has a configuration.
        arguments.insert(arguments.end(), {"--config", configPath});
    }

    const ProcessResult result = runDiag(arguments, doubleTapAt(tuning.x, tuning.y));

    // A configuration that cannot be read does not stop a replay, so the exit code is 0 in every
    // case of the table.
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const auto lines = jsonLines(result.standardOutput);
    if (tuning.recognised) {
        const auto gestures = linesOfEvent(lines, "gesture");
        ASSERT_EQ(gestures.size(), 1u) << result.standardOutput;
        EXPECT_EQ(gestures[0]["corner"], "topLeft");
        EXPECT_EQ(gestures[0]["pattern"], 2);
    } else {
        // The list must be wholly empty, not just free of gestures: a finger that comes down
        // outside the zones is not reported at all.
        EXPECT_THAT(lines, IsEmpty()) << "no touch starts outside the zones";
    }
    if (tuning.warns) {
        // The path must be named so that the user knows which file was passed over, and the
        // warning has to fit on one line.
        EXPECT_THAT(result.standardError, HasSubstr(configPath));
        EXPECT_THAT(result.standardError, HasSubstr("using the default configuration"));
        EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1);
    } else {
        EXPECT_THAT(result.standardError, IsEmpty());
    }
}

// The point (0.2, 0.8) lies 0.2 from both edges of its corner: inside the default zone but outside
// one of 0.1, whereas (0.05, 0.95) is inside both. For the retired size the point lies 0.25 from
// the edges, beyond 0.23, so a gesture there shows that the larger migrated zone is in use.
INSTANTIATE_TEST_SUITE_P(
    Configurations, ReplayTuningTest,
    ::testing::Values(TuningCase{"standard", TuningCase::Config::none, "", 0.2, 0.8, true, false},
                      TuningCase{"smallZones", TuningCase::Config::document,
                                 documentWithCornerZone(0.1), 0.2, 0.8, false, false},
                      TuningCase{"smallZonesStillHoldTheCorner", TuningCase::Config::document,
                                 documentWithCornerZone(0.1), 0.05, 0.95, true, false},
                      // A retired zone size is migrated on load, as the helper loads it.
                      TuningCase{"retiredZoneMigrated", TuningCase::Config::document,
                                 documentWithCornerZone(0.23), 0.25, 0.75, true, false},
                      TuningCase{"unreadableDocumentFallsBack", TuningCase::Config::document,
                                 R"({"isEnabled": true,)", 0.2, 0.8, true, true},
                      TuningCase{"missingDocumentFallsBack", TuningCase::Config::missing, "", 0.2,
                                 0.8, true, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Flush directives ---

struct FlushCase {
    const char* name;
    const char* directive;
    // Whether the directive itself lets the double tap go before the third tap wipes it out.
    bool released;
};

void PrintTo(const FlushCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ReplayFlushTest : public DiagFixture, public ::testing::WithParamInterface<FlushCase> {};

TEST_P(ReplayFlushTest, ReleasesTheHeldDoubleTapWhenForcedOrLate) {
    // The second tap ends at 10.4. A tap in another corner then starts a new sequence, which
    // drops the double tap unless the directive has released it by then.
    Recording recording;
    // Lines are taken in the order they are written, so a directive for 10.65 still acts before
    // the tap that starts at 10.45.
    recording.tap(1, 0.1, 0.9, 10.0)
        .tap(2, 0.1, 0.9, 10.3)
        .raw(GetParam().directive)
        .tap(3, 0.9, 0.1, 10.45);

    const ProcessResult result = runDiag({"replay"}, recording.text());

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const auto gestures = linesOfEvent(jsonLines(result.standardOutput), "gesture");
    if (GetParam().released) {
        ASSERT_EQ(gestures.size(), 1u);
        EXPECT_EQ(gestures[0]["pattern"], 2);
        // Written as a sum because tap works out its end the same way, which gives the same
        // rounding. The time is that of the last tap, not of the flush.
        EXPECT_THAT(gestures[0]["timestamp"].get<double>(), DoubleEq(10.3 + 0.1));
    } else {
        EXPECT_THAT(gestures, IsEmpty());
    }
}

// The second tap ends at 10.4 and the wait is 0.2 s, so 10.599999 is too early and 10.6 is just
// enough. At 10.41 only force helps, and a directive without force behaves as if it were false.
INSTANTIATE_TEST_SUITE_P(
    Directives, ReplayFlushTest,
    ::testing::Values(FlushCase{"forcedEarly", R"({"flush": 10.41, "force": true})", true},
                      FlushCase{"unforcedEarly", R"({"flush": 10.41, "force": false})", false},
                      FlushCase{"forceLeftOut", R"({"flush": 10.41})", false},
                      // 10.6 - 10.4 is a hair below 0.2 in seconds, not in pad time.
                      FlushCase{"unforcedJustBeforeTheWindow", R"({"flush": 10.599999})", false},
                      FlushCase{"unforcedAtTheWindow", R"({"flush": 10.6})", true},
                      FlushCase{"unforcedAfterTheWindow", R"({"flush": 10.65, "force": false})",
                                true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The helper's timer would have released the double tap 0.2 s after its second tap; a palm
// coming down in a corner later must not take it back.
TEST_F(ReplayCommandTest, ReleasesTheDoubleTapBeforeALaterPalmDropsIt) {
    // Starts from a fingertip and enlarges it; the size is what makes this contact a palm.
    json palm = fingertipContact(3, 0.9, 0.1, 3);
    palm["size"] = 3.0;
    Recording recording;
    // There is no flush line here. The frame at 11.0 comes 0.6 s after the second tap ended, so
    // its timestamp alone must release the double tap before the palm is looked at.
    recording.tap(1, 0.1, 0.9, 10.0).tap(2, 0.1, 0.9, 10.3).frame(11.0, {palm}).frame(11.1);

    const ProcessResult result = runDiag({"replay"}, recording.text());

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const auto gestures = linesOfEvent(jsonLines(result.standardOutput), "gesture");
    ASSERT_EQ(gestures.size(), 1u) << result.standardOutput;
    EXPECT_EQ(gestures[0]["corner"], "topLeft");
    EXPECT_EQ(gestures[0]["pattern"], 2);
}

// --- The end of the input ---

struct EndOfInputCase {
    const char* name;
    // Built when the table is set up, since the text holds all that a case needs; no file is
    // written for it.
    std::string recording;
    int pattern;
    // End of the gesture's last tap.
    double timestamp;
};

void PrintTo(const EndOfInputCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ReplayEndOfInputTest : public DiagFixture,
                             public ::testing::WithParamInterface<EndOfInputCase> {};

// A bug report's recording ends when the user stops recording, often right after the taps.
TEST_P(ReplayEndOfInputTest, ReleasesWhatIsHeldExactlyOnce) {
    const EndOfInputCase& endOfInput = GetParam();

    const ProcessResult result = runDiag({"replay"}, endOfInput.recording);

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const auto lines = jsonLines(result.standardOutput);
    const auto gestures = linesOfEvent(lines, "gesture");
    // Exactly one gesture: what a flush line has released must not come again at the end of the
    // input, and a triple tap must not be reported as a double tap as well.
    ASSERT_EQ(gestures.size(), 1u) << result.standardOutput;
    EXPECT_EQ(gestures[0]["corner"], "topLeft");
    EXPECT_EQ(gestures[0]["pattern"], endOfInput.pattern);
    EXPECT_THAT(gestures[0]["timestamp"].get<double>(), DoubleEq(endOfInput.timestamp));
    // The output ends with the gesture, so it is also printed after the touch events of the taps
    // that made it.
    EXPECT_EQ(lines.back(), gestures[0]) << "nothing comes after the release";
}

// The taps end at 10.1, 10.4 and 10.55.
INSTANTIATE_TEST_SUITE_P(
    Recordings, ReplayEndOfInputTest,
    ::testing::Values(
        EndOfInputCase{"doubleTapAtTheVeryEnd",
                       Recording().tap(1, 0.1, 0.9, 10.0).tap(2, 0.1, 0.9, 10.3).text(), 2, 10.4},
        EndOfInputCase{
            "doubleTapWithItsFlushLine",
            Recording().tap(1, 0.1, 0.9, 10.0).tap(2, 0.1, 0.9, 10.3).flush(10.65, false).text(), 2,
            10.4},
        EndOfInputCase{"doubleTapAfterAnEarlyFlushLine",
                       Recording()
                           .tap(1, 0.1, 0.9, 10.0)
                           .tap(2, 0.1, 0.9, 10.3)
                           .flush(10.45, false)
                           .raw("")
                           .text(),
                       2, 10.4},
        EndOfInputCase{"tripleTap",
                       Recording()
                           .tap(1, 0.1, 0.9, 10.0)
                           .tap(2, 0.1, 0.9, 10.3)
                           .tap(3, 0.1, 0.9, 10.45)
                           .text(),
                       3, 10.55}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Lines that are not valid ---

struct InvalidLineCase {
    const char* name;
    const char* line;
    // What the message must point at.
    const char* culprit;
};

void PrintTo(const InvalidLineCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ReplayInvalidLineTest : public DiagFixture,
                              public ::testing::WithParamInterface<InvalidLineCase> {};

TEST_P(ReplayInvalidLineTest, StopsAtTheLineAndKeepsTheEventsBeforeIt) {
    Recording recording;
    recording.frame(10.0, {fingertipContact(1, 0.1, 0.9, 3)})
        .raw("")
        .raw(GetParam().line)
        .frame(10.1);  // would end the touch

    const ProcessResult result = runDiag({"replay"}, recording.text());

    // A malformed line gives exit code 2, which sets it apart from a file that cannot be read,
    // where the code is 1.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.standardError, HasSubstr("line 3:"));
    EXPECT_THAT(result.standardError, HasSubstr(GetParam().culprit));
    const auto lines = jsonLines(result.standardOutput);
    // The one event left belongs to the frame before the malformed line. A touchEnded here would
    // mean that reading went on to the last frame.
    ASSERT_EQ(lines.size(), 1u) << result.standardOutput;
    EXPECT_EQ(lines[0]["event"], "touchBegan");
}

// The culprit is the member at fault, or JSON when the line does not parse at all. 1e400 is
// well-formed but too large for a double, so it belongs to the second kind. 2147483648 is one more
// than the largest signed 32-bit integer. An identifier of 1.5 is refused, while the next test
// shows that a whole number written as 3.0 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayInvalidLineTest,
    ::testing::Values(
        InvalidLineCase{"badJson", R"({"timestamp": 10.05,)", "JSON"},
        InvalidLineCase{"numberBeyondDouble", R"({"timestamp": 1e400})", "JSON"},
        InvalidLineCase{"notAnObject", "[10.05]", "object"},
        InvalidLineCase{"timestampMissing", R"({"deviceID": 3, "frame": 41})", "timestamp"},
        InvalidLineCase{"timestampNull", R"({"timestamp": null})", "timestamp"},
        InvalidLineCase{"timestampAsText", R"({"timestamp": "10.05"})", "timestamp"},
        InvalidLineCase{"fractionalIdentifier",
                        R"({"timestamp": 10.05, "contacts": [{"identifier": 1.5, "state": 4}]})",
                        "identifier"},
        InvalidLineCase{"identifierBeyond32Bits",
                        R"({"timestamp": 10.05, "contacts": [{"identifier": 2147483648}]})",
                        "identifier"},
        InvalidLineCase{"stateAsBoolean",
                        R"({"timestamp": 10.05, "contacts": [{"identifier": 1, "state": true}]})",
                        "state"},
        InvalidLineCase{"positionAsArray",
                        R"({"timestamp": 10.05, "contacts": [{"normalizedPosition": [0.1, 0.9]}]})",
                        "normalizedPosition"},
        InvalidLineCase{"contactsAsObject", R"({"timestamp": 10.05, "contacts": {}})", "contacts"},
        InvalidLineCase{"forceAsText", R"({"flush": 10.05, "force": "yes"})", "force"},
        InvalidLineCase{"flushTimeAsText", R"({"flush": "soon"})", "flush"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ReplayCommandTest, ReadsLeftOutMembersAsZeroAndNullNumbersAsNotANumber) {
    // The first contact has no state, so it is no touch; the third one's x was not a number
    // when it was recorded, so it lies nowhere on the pad. The second one's y is left out,
    // so it lies at the bottom edge. The frame has neither deviceID nor frame number.
    const std::string frame =
        R"({"timestamp": 10.0, "contacts": [)"
        R"({"identifier": 5, "normalizedPosition": {"x": 0.1, "y": 0.1}, "size": 2.0},)"
        R"({"identifier": 4, "state": 3.0, "normalizedPosition": {"x": 0.1}, "size": null},)"
        R"({"identifier": 6, "state": 3, "normalizedPosition": {"x": null, "y": 0.1}}]})";

    const ProcessResult result = runDiag({"replay"}, frame + "\n");

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    // One line is the whole output. All three contacts count towards the total, but only
    // identifier 4 is a valid touch; its y of 0.0 puts it in a bottom corner, and its null size
    // does not rule it out.
    EXPECT_EQ(jsonLines(result.standardOutput),
              std::vector{ordered_json::parse(R"({"event":"touchBegan","deviceID":0,"frame":0,
                  "identifier":4,"state":3,"position":{"x":0.1,"y":0.0},"corner":"bottomLeft",
                  "validContactCount":1,"totalContactCount":3})")});
}

// --- Frames that cannot be read ---

TEST_F(ReplayCommandTest, FailsOnFramesThatCannotBeRead) {
    // The parent of the missing file is the test's temporary folder, which exists but is no file.
    // On Linux a directory can be opened and only the reading fails, so the two cases fail at
    // different steps.
    const std::string folder = std::filesystem::path(missingPath()).parent_path().string();
    for (const std::string& frames : {missingPath(), folder}) {
        SCOPED_TRACE(frames);

        const ProcessResult result = runDiag({"replay", frames});

        EXPECT_EQ(result.exitCode, 1);
        // The message must name the path that was given, for the folder as well as for the missing
        // file.
        EXPECT_THAT(result.standardError, HasSubstr(frames));
        EXPECT_THAT(result.standardOutput, IsEmpty());
    }
}

}  // namespace
}  // namespace quorelle::test
