/*
 * Pins down the JSON form of an AppConfiguration by running decodeConfiguration and
 * encodeConfiguration on literal documents and hand-built values. One group of tests compares
 * whole documents with whole configurations in both directions, using a full document and its C++
 * twin that have to be kept in step. The other group starts from a small valid document, changes
 * one place through a JSON pointer, and checks either the value read or the exact error path and
 * message. Two helpers unwrap the decoder's variant result: a result of the wrong kind records a
 * test failure and yields an empty value, so tests assert sizes before they index. The documents
 * and the namespace-level JSON are constant, and each change is made on a copy.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "quorelle/config/ConfigurationCodec.h"

namespace quorelle {
namespace {

using nlohmann::json;
using namespace nlohmann::literals;

// Dereferences the parse result unchecked, so pass only literals known to parse. Letter case does
// not matter: the tests below use both cases and expect equal values. The hyphens do matter, as
// the decoder's own error cases show.
Uuid uuid(std::string_view text) {
    return *Uuid::parse(text);
}

// Builds the combination and wraps it as an action kind. The result of make is dereferenced
// unchecked, so the key has to be a name it accepts, such as "KEY_T"; the tests below show the
// decoder refusing modifier names and bare letters as keys.
ActionKind pressKeys(KeyModifierSet modifiers, std::string_view key) {
    return ActionKind::pressKeys(*KeyCombination::make(modifiers, key));
}

// Every kind once: the four corners fill all eight slots, and a repeated top-left element
// holds the rest. Members appear in an unusual order and with unknown siblings.
constexpr std::string_view kFullDocument = R"({
  "assignments": [
    {
      "corner": "topLeft",
      "doubleTap": {
        "id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F11",
        "kind": {"openApp": {"name": "Safari", "bundleIdentifier": "com.apple.Safari"}},
        "isEnabled": true
      },
      "tripleTap": {
        "isEnabled": true,
        "kind": {"openURL": {"urlString": "https://www.example.com/news?page=2"}},
        "id": "6f1c2b9e-0d3a-4e55-9a61-2c7b8d9e0f12"
      }
    },
    {
      "tripleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F14", "kind": {"showAppSwitcher": {}}, "isEnabled": true},
      "doubleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F13", "kind": {"switchApps": {}}, "isEnabled": true},
      "corner": "topRight"
    },
    {
      "corner": "bottomLeft",
      "doubleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F15", "kind": {"nextInputSource": {}}, "isEnabled": true},
      "tripleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F16", "kind": {"showSpotlightSearch": {}}, "isEnabled": false}
    },
    {
      "corner": "bottomRight",
      "doubleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F17", "kind": {"media": {"command": "volumeDown"}}, "isEnabled": true},
      "tripleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F18", "kind": {"mute": {}}, "isEnabled": true}
    },
    {
      "corner": "topLeft",
      "doubleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F19", "kind": {"textSnippet": {"text": "Grüße,\n\"Team\" 👨‍👩‍👧‍👦\t\\o/"}}, "isEnabled": true},
      "tripleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F1A", "kind": {"runShortcut": {"name": "Morning Routine"}}, "isEnabled": true},
      "comment": "written by hand"
    },
    {
      "corner": "bottomRight",
      "doubleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F1B", "kind": {"pressKeys": {"key": "KEY_T", "modifiers": ["KEY_LEFTSHIFT", "KEY_LEFTCTRL"]}}, "isEnabled": true},
      "tripleTap": {"id": "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F1C", "kind": {"pressKeys": {"modifiers": [], "key": "KEY_F11"}}, "isEnabled": true}
    }
  ],
  "recognizer": {
    "cornerZone": 0.25, "doubleTapWindow": 0.4, "tripleTapWindow": 0.2,
    "maximumTapDuration": 0.3, "maximumTapTravel": 0.07, "palmRejectionCooldown": 9
  },
  "isEnabled": false,
  "version": 2
})";

// The value kFullDocument must decode to, entry by entry in the same order; a change to one needs
// the same change in the other. The document's "version", "palmRejectionCooldown" and "comment"
// have no counterpart here because unknown members are dropped. The corners topLeft and
// bottomRight come up twice on purpose: repeated corners stay separate entries and are not merged.
AppConfiguration fullConfiguration() {
    // Since isEnabled defaults to true, only the showSpotlightSearch action passes false, matching
    // the single disabled action in the document.
    const auto action = [](std::string_view id, ActionKind kind, bool isEnabled = true) {
        return AssignedAction{uuid(id), std::move(kind), isEnabled};
    };
    // The recognizer values are positional, in the order cornerZone, doubleTapWindow,
    // tripleTapWindow, maximumTapDuration, maximumTapTravel. Swapping two of them would still
    // compile and only show up as a failed comparison.
    return {
        .isEnabled = false,
        .recognizer = {0.25, 0.4, 0.2, 0.3, 0.07},
        .assignments =
            {
                {TrackpadCorner::topLeft,
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F11",
                        ActionKind::openApp("Safari", "com.apple.Safari")),
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F12",
                        ActionKind::openURL("https://www.example.com/news?page=2"))},
                {TrackpadCorner::topRight,
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F13", ActionKind::switchApps()),
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F14", ActionKind::showAppSwitcher())},
                {TrackpadCorner::bottomLeft,
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F15", ActionKind::nextInputSource()),
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F16", ActionKind::showSpotlightSearch(),
                        false)},
                {TrackpadCorner::bottomRight,
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F17",
                        ActionKind::media(MediaCommand::volumeDown)),
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F18", ActionKind::mute())},
                {TrackpadCorner::topLeft,
                 action(
                     "6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F19",
                     ActionKind::textSnippet("Grüße,\n\"Team\" 👨‍👩‍👧‍👦\t\\o/")),
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F1A",
                        ActionKind::runShortcut("Morning Routine"))},
                {TrackpadCorner::bottomRight,
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F1B",
                        pressKeys({KeyModifier::control, KeyModifier::shift}, "KEY_T")),
                 action("6F1C2B9E-0D3A-4E55-9A61-2C7B8D9E0F1C", pressKeys({}, "KEY_F11"))},
            },
    };
}

// Unwraps a result that should be a configuration. ADD_FAILURE is not fatal and does not stop the
// caller, which goes on with a value-initialized configuration; callers that index into
// assignments therefore check its size first or use at().
AppConfiguration decoded(std::string_view bytes) {
    auto result = decodeConfiguration(bytes);
    // get_if returns a pointer into result, or null when the variant holds the other type, so the
    // message can be printed without copying the error.
    if (const auto* error = std::get_if<DecodeError>(&result)) {
        ADD_FAILURE() << "decoding failed: " << error->message;
        return {};
    }
    return std::get<AppConfiguration>(std::move(result));
}

// The counterpart of decoded() for documents that must be refused. If decoding succeeds, the
// failure is recorded here and an empty error is returned, so the caller's comparisons with a
// non-empty message fail as well.
DecodeError decodeError(std::string_view bytes) {
    auto result = decodeConfiguration(bytes);
    if (!std::holds_alternative<DecodeError>(result)) {
        ADD_FAILURE() << "decoding succeeded";
        return {};
    }
    return std::get<DecodeError>(std::move(result));
}

TEST(ConfigurationCodecTest, DecodesEveryKindInListOrder) {
    // A single comparison covers list order, member order, ignored unknown members, the lower-case
    // id ending in 0f12, and modifiers listed as shift then control where the expected set names
    // control first.
    EXPECT_EQ(decoded(kFullDocument), fullConfiguration());
}

// Compares values and not bytes, so an encoder and a decoder that agreed on the same wrong
// spelling would still pass. The spelling itself is pinned by the decoding test above and the
// writing test below.
TEST(ConfigurationCodecTest, RoundTripKeepsEveryKind) {
    AppConfiguration configuration = fullConfiguration();
    // The full configuration holds only volumeDown, so each media command is added here in an
    // entry whose triple-tap slot is empty.
    for (const auto command : allMediaCommands) {
        configuration.assignments.push_back({TrackpadCorner::bottomRight,
                                             AssignedAction::make(ActionKind::media(command)),
                                             std::nullopt});
    }
    // Edge values for strings: an empty app name, no bundle identifier, and text with control
    // characters. The explicit length 9 counts "nul", the zero byte, "byte" and \x01 (3 + 1 + 4 +
    // 1); without it the string constructor would stop at the zero byte and keep only "nul".
    configuration.assignments.push_back(
        {TrackpadCorner::topRight, AssignedAction::make(ActionKind::openApp("", std::nullopt)),
         AssignedAction::make(ActionKind::textSnippet(std::string("nul\0byte\x01", 9)))});
    // Every key, bare and with all four modifiers.
    for (const NamedKey& key : namedKeys()) {
        // Each named key yields one entry with two combinations, so a key added to namedKeys() is
        // covered without touching this test.
        configuration.assignments.push_back(
            {TrackpadCorner::bottomLeft, AssignedAction::make(pressKeys({}, key.evdevName)),
             AssignedAction::make(pressKeys(
                 {KeyModifier::control, KeyModifier::alt, KeyModifier::shift, KeyModifier::super},
                 key.evdevName))});
    }
    // The three values are the extended configuration, the default one and a value-initialized
    // one, which covers a configuration nobody has filled in.
    for (const auto& value : {configuration, AppConfiguration::makeDefault(), AppConfiguration{}}) {
        EXPECT_EQ(decoded(encodeConfiguration(value)), value);
    }
}

// Fixes what is written, where the round trip only fixes what survives. Empty slots and an absent
// bundle identifier leave no member at all, not a null, while an empty modifier list is still
// written as [].
TEST(ConfigurationCodecTest, WritesCompactDocumentWithoutEmptyMembers) {
    const AppConfiguration configuration{
        .isEnabled = true,
        .recognizer = {0.3, 0.45, 0.2, 0.28, 0.08},
        .assignments = {
            {TrackpadCorner::topLeft,
             AssignedAction{uuid("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"),
                            ActionKind::openApp("Notes", std::nullopt), true},
             std::nullopt},
            {TrackpadCorner::topRight, std::nullopt,
             AssignedAction{uuid("E621E1F8-C36C-495A-93FC-0C247A3E6E60"), ActionKind::switchApps(),
                            false}},
            {TrackpadCorner::bottomLeft, std::nullopt, std::nullopt},
            {TrackpadCorner::bottomRight,
             AssignedAction{uuid("E621E1F8-C36C-495A-93FC-0C247A3E6E61"),
                            pressKeys({KeyModifier::super, KeyModifier::shift}, "KEY_PAGEUP"),
                            true},
             AssignedAction{uuid("E621E1F8-C36C-495A-93FC-0C247A3E6E62"),
                            pressKeys({}, "KEY_SYSRQ"), true}},
        }};
    // Differs from the input in two telling places. The first id is given in lower case and must
    // come out in upper case, and the modifiers given as super, shift must come out as
    // KEY_LEFTSHIFT, KEY_LEFTMETA, so the written order does not depend on the order in which the
    // set was built.
    const auto expected = R"({
        "isEnabled": true,
        "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                       "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
        "assignments": [
            {"corner": "topLeft",
             "doubleTap": {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                           "kind": {"openApp": {"name": "Notes"}}, "isEnabled": true}},
            {"corner": "topRight",
             "tripleTap": {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E60",
                           "kind": {"switchApps": {}}, "isEnabled": false}},
            {"corner": "bottomLeft"},
            {"corner": "bottomRight",
             "doubleTap": {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E61",
                           "kind": {"pressKeys": {"modifiers": ["KEY_LEFTSHIFT", "KEY_LEFTMETA"],
                                                  "key": "KEY_PAGEUP"}},
                           "isEnabled": true},
             "tripleTap": {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E62",
                           "kind": {"pressKeys": {"modifiers": [], "key": "KEY_SYSRQ"}},
                           "isEnabled": true}}
        ]})"_json;

    const auto encoded = encodeConfiguration(configuration);
    // Comparing parsed values ignores the order of object members, but the order of array elements
    // still counts, for the assignments as well as the modifiers.
    EXPECT_EQ(json::parse(encoded), expected);
    // This check for compact output works only as long as no string in the configuration above
    // contains a space, tab or newline; keep that in mind when changing names such as "Notes".
    EXPECT_EQ(encoded.find_first_of(" \n\t"), std::string::npos) << encoded;
}

TEST(ConfigurationCodecTest, WritesIllFormedTextAsReplacementCharacters) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    // The byte 0xFF never occurs in UTF-8. The literal is split because a hex escape takes as many
    // hex digits as follow, and "b" is one: joined, it would read as the single escape \xFFb.
    configuration.assignments[0].doubleTap =
        AssignedAction::make(ActionKind::textSnippet("a\xFF"
                                                     "b"));
    // Decoding the output again also proves that it is valid UTF-8, since the decoder refuses
    // documents that are not, as RejectsInvalidJson shows.
    const auto result = decoded(encodeConfiguration(configuration));
    // at() throws if decoding failed and left no entry, which ends the test with a reported
    // failure; the plain index on the next line is then known to be in range.
    ASSERT_TRUE(result.assignments.at(0).doubleTap.has_value());
    EXPECT_EQ(result.assignments[0].doubleTap->kind, ActionKind::textSnippet("a\uFFFD"
                                                                             "b"));
}

// A small valid document; each case below changes one member of it.
const json kBaseDocument = R"({
    "isEnabled": true,
    "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                   "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
    "assignments": [
        {"corner": "topLeft",
         "doubleTap": {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                       "kind": {"media": {"command": "playPause"}}, "isEnabled": true}},
        {"corner": "topRight",
         "tripleTap": {"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E60",
                       "kind": {"openApp": {"name": "Safari", "bundleIdentifier": "com.apple.Safari"}},
                       "isEnabled": true}}
    ]})"_json;

// One edit of kBaseDocument. A nullptr in a case becomes a JSON null stored in value, whereas
// std::nullopt leaves value empty, and the two must give different errors: for "/isEnabled" the
// first yields "expected a boolean" and the second "missing required member".
struct Change {
    std::string pointer;
    std::optional<json> value;  // none removes the member
};

// Returns the text of the base document with one edit applied. The edit is made on a copy, so
// cases do not affect each other and may run in any order.
std::string changedDocument(const Change& change) {
    auto document = kBaseDocument;
    const json::json_pointer pointer(change.pointer);
    if (change.value) {
        // Indexing with a pointer creates an object member that does not exist yet. A misspelt
        // pointer would thus add an unknown member, which the decoder ignores, and leave the
        // intended one unchanged.
        document[pointer] = *change.value;
    } else {
        // Erasing goes through the parent: "/recognizer/maximumTapTravel" splits into the object
        // at "/recognizer" and the key "maximumTapTravel". For "/isEnabled" the parent is the
        // document itself. Erasing by key works only on objects, so this branch cannot remove an
        // array element.
        document[pointer.parent_pointer()].erase(pointer.back());
    }
    return document.dump();
}

// Guards the tests built on kBaseDocument: if the unchanged document were refused, a rejection
// below could come from the base and not from the edit under test.
TEST(ConfigurationCodecTest, BaseDocumentIsValid) {
    const auto configuration = decoded(kBaseDocument.dump());
    ASSERT_EQ(configuration.assignments.size(), 2U);
    EXPECT_EQ(configuration.assignments[1].tripleTap->kind,
              ActionKind::openApp("Safari", "com.apple.Safari"));
}

// Each case expects the exact path and message. For a wrong value both name the member itself. For
// an absent member the path still names that member, but the message starts with the object that
// lacks it: removing maximumTapTravel gives the path "recognizer.maximumTapTravel" and a message
// starting "recognizer: ". At the top level there is no enclosing name, so the prefix is dropped.
TEST(ConfigurationCodecTest, RejectsWrongMembersNamingWhereAndWhy) {
    const struct {
        Change change;
        DecodeError expected;
    } cases[] = {
        {{"/isEnabled", std::nullopt}, {"isEnabled", R"(missing required member "isEnabled")"}},
        {{"/isEnabled", nullptr}, {"isEnabled", "isEnabled: expected a boolean"}},
        {{"/isEnabled", 1}, {"isEnabled", "isEnabled: expected a boolean"}},
        {{"/recognizer", json::array()}, {"recognizer", "recognizer: expected an object"}},
        {{"/recognizer/cornerZone", "0.3"},
         {"recognizer.cornerZone", "recognizer.cornerZone: expected a number"}},
        {{"/recognizer/cornerZone", true},
         {"recognizer.cornerZone", "recognizer.cornerZone: expected a number"}},
        {{"/recognizer/doubleTapWindow", nullptr},
         {"recognizer.doubleTapWindow", "recognizer.doubleTapWindow: expected a number"}},
        {{"/recognizer/maximumTapTravel", std::nullopt},
         {"recognizer.maximumTapTravel",
          R"(recognizer: missing required member "maximumTapTravel")"}},
        {{"/assignments", json::object()}, {"assignments", "assignments: expected an array"}},
        {{"/assignments/1", "topRight"}, {"assignments[1]", "assignments[1]: expected an object"}},
        {{"/assignments/0/corner", "TopLeft"},
         {"assignments[0].corner", R"(assignments[0].corner: unknown corner "TopLeft")"}},
        {{"/assignments/0/corner", "top-left"},
         {"assignments[0].corner", R"(assignments[0].corner: unknown corner "top-left")"}},
        {{"/assignments/0/corner", 0},
         {"assignments[0].corner", "assignments[0].corner: expected a string"}},
        {{"/assignments/1/corner", std::nullopt},
         {"assignments[1].corner", R"(assignments[1]: missing required member "corner")"}},
        {{"/assignments/0/doubleTap", "playPause"},
         {"assignments[0].doubleTap", "assignments[0].doubleTap: expected an object"}},
        {{"/assignments/0/doubleTap/id", "E621E1F8C36C495A93FC0C247A3E6E5F"},
         {"assignments[0].doubleTap.id",
          R"(assignments[0].doubleTap.id: invalid UUID "E621E1F8C36C495A93FC0C247A3E6E5F")"}},
        {{"/assignments/0/doubleTap/id", 7},
         {"assignments[0].doubleTap.id", "assignments[0].doubleTap.id: expected a string"}},
        {{"/assignments/0/doubleTap/isEnabled", std::nullopt},
         {"assignments[0].doubleTap.isEnabled",
          R"(assignments[0].doubleTap: missing required member "isEnabled")"}},
        {{"/assignments/0/doubleTap/kind", std::nullopt},
         {"assignments[0].doubleTap.kind",
          R"(assignments[0].doubleTap: missing required member "kind")"}},
        {{"/assignments/0/doubleTap/kind", "mute"},
         {"assignments[0].doubleTap.kind", "assignments[0].doubleTap.kind: expected an object"}},
        {{"/assignments/0/doubleTap/kind/media/command", "PlayPause"},
         {"assignments[0].doubleTap.kind.media.command",
          R"(assignments[0].doubleTap.kind.media.command: unknown media command "PlayPause")"}},
        {{"/assignments/0/doubleTap/kind/media", json::object()},
         {"assignments[0].doubleTap.kind.media.command",
          R"(assignments[0].doubleTap.kind.media: missing required member "command")"}},
        {{"/assignments/0/doubleTap/kind", R"({"switchApps": true})"_json},
         {"assignments[0].doubleTap.kind.switchApps",
          "assignments[0].doubleTap.kind.switchApps: expected an object"}},
        {{"/assignments/0/doubleTap/kind", R"({"textSnippet": {"text": null}})"_json},
         {"assignments[0].doubleTap.kind.textSnippet.text",
          "assignments[0].doubleTap.kind.textSnippet.text: expected a string"}},
        {{"/assignments/0/doubleTap/kind", R"({"runShortcut": {}})"_json},
         {"assignments[0].doubleTap.kind.runShortcut.name",
          R"(assignments[0].doubleTap.kind.runShortcut: missing required member "name")"}},
        {{"/assignments/0/doubleTap/kind", R"({"openURL": {"urlString": 1}})"_json},
         {"assignments[0].doubleTap.kind.openURL.urlString",
          "assignments[0].doubleTap.kind.openURL.urlString: expected a string"}},
        {{"/assignments/1/tripleTap/kind/openApp/bundleIdentifier", 5},
         {"assignments[1].tripleTap.kind.openApp.bundleIdentifier",
          "assignments[1].tripleTap.kind.openApp.bundleIdentifier: expected a string"}},
        {{"/assignments/1/tripleTap/kind/openApp/name", nullptr},
         {"assignments[1].tripleTap.kind.openApp.name",
          "assignments[1].tripleTap.kind.openApp.name: expected a string"}},
    };
    for (const auto& [change, expected] : cases) {
        // Adds the pointer to each failure in this round, including those recorded inside
        // decodeError; without it a failure would not tell which table row it came from.
        SCOPED_TRACE(change.pointer);
        const auto error = decodeError(changedDocument(change));
        EXPECT_EQ(error.path, expected.path);
        EXPECT_EQ(error.message, expected.message);
    }
}

// What a hand-edited or hostile document may hold in place of a key combination.
TEST(ConfigurationCodecTest, RejectsMalformedKeyCombinationsNamingWhereAndWhy) {
    // The common prefix of every expected path and message in this test. A row with
    // ".modifiers[2]" therefore expects "assignments[0].doubleTap.kind.pressKeys.modifiers[2]",
    // where the index is that of the repeated modifier and not of its first occurrence.
    const std::string at = "assignments[0].doubleTap.kind.pressKeys";
    const struct {
        // Takes the place of the whole value of "pressKeys", so it need not be an object; the
        // first row uses an array to test just that.
        json values;
        std::string path;
        // What the message says after naming the pressKeys object.
        std::string message;
    } cases[] = {
        {R"([])"_json, "", ": expected an object"},
        {R"({"key": "KEY_W"})"_json, ".modifiers", R"(: missing required member "modifiers")"},
        {R"({"modifiers": ["KEY_LEFTCTRL"]})"_json, ".key", R"(: missing required member "key")"},
        {R"({"modifiers": "KEY_LEFTCTRL", "key": "KEY_W"})"_json, ".modifiers",
         ".modifiers: expected an array"},
        {R"({"modifiers": null, "key": "KEY_W"})"_json, ".modifiers",
         ".modifiers: expected an array"},
        {R"({"modifiers": [29], "key": "KEY_W"})"_json, ".modifiers[0]",
         ".modifiers[0]: expected a string"},
        {R"({"modifiers": ["KEY_LEFTCTRL", "KEY_LEFTALT", "KEY_LEFTCTRL"], "key": "KEY_W"})"_json,
         ".modifiers[2]", R"(.modifiers[2]: modifier "KEY_LEFTCTRL" given twice)"},
        {R"({"modifiers": ["KEY_RIGHTCTRL"], "key": "KEY_W"})"_json, ".modifiers[0]",
         R"(.modifiers[0]: unknown modifier "KEY_RIGHTCTRL")"},
        {R"({"modifiers": ["ctrl"], "key": "KEY_W"})"_json, ".modifiers[0]",
         R"(.modifiers[0]: unknown modifier "ctrl")"},
        {R"({"modifiers": ["KEY_W"], "key": "KEY_W"})"_json, ".modifiers[0]",
         R"(.modifiers[0]: unknown modifier "KEY_W")"},
        {R"({"modifiers": [], "key": "KEY_LEFTMETA"})"_json, ".key",
         R"(.key: "KEY_LEFTMETA" is a modifier; the key must be another key)"},
        {R"({"modifiers": ["KEY_LEFTCTRL"], "key": "KEY_RIGHTSHIFT"})"_json, ".key",
         R"(.key: unknown key "KEY_RIGHTSHIFT")"},
        {R"({"modifiers": [], "key": "KEY_CAPSLOCK"})"_json, ".key",
         R"(.key: unknown key "KEY_CAPSLOCK")"},
        {R"({"modifiers": [], "key": "key_w"})"_json, ".key", R"(.key: unknown key "key_w")"},
        {R"({"modifiers": [], "key": "W"})"_json, ".key", R"(.key: unknown key "W")"},
        {R"({"modifiers": [], "key": ""})"_json, ".key", R"(.key: unknown key "")"},
        {R"({"modifiers": [], "key": "KEY_W\u0000"})"_json, ".key",
         R"(.key: unknown key "KEY_W\u0000")"},
        {R"({"modifiers": [], "key": 17})"_json, ".key", ".key: expected a string"},
        {R"({"modifiers": [], "key": ["KEY_W"]})"_json, ".key", ".key: expected a string"},
    };
    for (const auto& [values, path, message] : cases) {
        SCOPED_TRACE(values.dump());
        // The inner braces form a pair of a string and a value, which nlohmann turns into an
        // object with the one member "pressKeys". It replaces the whole kind and not just a part
        // of it, because a "media" member left beside it would make two cases and fail earlier
        // with a different error.
        const auto error = decodeError(
            changedDocument({"/assignments/0/doubleTap/kind", json{{"pressKeys", values}}}));
        EXPECT_EQ(error.path, at + path);
        EXPECT_EQ(error.message, at + message);
    }
}

// Only known case names are counted, and they are case-sensitive. The rows give counts of 0, 2, 2,
// 0 and 0: "unknownKind" and "Mute" do not count, so these objects are treated like an empty one.
TEST(ConfigurationCodecTest, KindNeedsExactlyOneCaseMember) {
    for (const auto& kind : {
             R"({})"_json,
             R"({"mute": {}, "switchApps": {}})"_json,
             R"({"media": {"command": "mute"}, "mute": {}})"_json,
             R"({"unknownKind": {}})"_json,
             R"({"Mute": {}})"_json,
         }) {
        const auto error = decodeError(changedDocument({"/assignments/1/tripleTap/kind", kind}));
        // Unlike the messages in the tests above, this one carries no location, so the path is the
        // only thing that tells which action is at fault.
        EXPECT_EQ(error.message, "Invalid number of keys found, expected one.") << kind;
        EXPECT_EQ(error.path, "assignments[1].tripleTap.kind") << kind;
    }
}

// The accepting side of the rule above: "note" beside openURL is not a case name, so the count
// stays at one. Unknown members inside a case are skipped too, even a "command" under mute. A null
// bundleIdentifier reads as absent, although a number there or a null name is refused. The URL
// "example.com" is kept as written, without a scheme.
TEST(ConfigurationCodecTest, ReadsTheOneCaseMemberAndIgnoresTheRest) {
    const struct {
        json kind;
        ActionKind expected;
    } cases[] = {
        {R"({"openURL": {"urlString": "example.com"}, "note": 1})"_json,
         ActionKind::openURL("example.com")},
        {R"({"switchApps": {"previous": true}})"_json, ActionKind::switchApps()},
        {R"({"mute": {"command": "playPause"}})"_json, ActionKind::mute()},
        {R"({"openApp": {"name": "Notes", "bundleIdentifier": null}})"_json,
         ActionKind::openApp("Notes", std::nullopt)},
        {R"({"runShortcut": {"name": "Choose Shortcut", "id": 3}})"_json,
         ActionKind::runShortcut("Choose Shortcut")},
        // The helper refuses to press this one, but it is a well-formed combination.
        {R"({"pressKeys": {"modifiers": ["KEY_LEFTALT", "KEY_LEFTCTRL"], "key": "KEY_DELETE",
                           "layout": "us"}})"_json,
         pressKeys({KeyModifier::control, KeyModifier::alt}, "KEY_DELETE")},
    };
    for (const auto& [kind, expected] : cases) {
        const auto configuration =
            decoded(changedDocument({"/assignments/0/doubleTap/kind", kind}));
        // Fatal checks are needed here because decoded() only records a failure; carrying on would
        // index a list that may be too short or dereference an empty slot.
        ASSERT_EQ(configuration.assignments.size(), 2U) << kind;
        ASSERT_TRUE(configuration.assignments[0].doubleTap.has_value()) << kind;
        EXPECT_EQ(configuration.assignments[0].doubleTap->kind, expected) << kind;
    }
}

// A null slot and an absent slot decode to the same empty optional, so the difference is lost on
// writing: an entry read with "doubleTap": null comes back as just its corner.
TEST(ConfigurationCodecTest, NullSlotIsEmptyAndIsLeftOutWhenWritten) {
    const auto configuration = decoded(changedDocument({"/assignments/0/doubleTap", nullptr}));
    ASSERT_EQ(configuration.assignments.size(), 2U);
    EXPECT_FALSE(configuration.assignments[0].doubleTap.has_value());

    const auto written = json::parse(encodeConfiguration(configuration));
    EXPECT_EQ(written["assignments"][0], R"({"corner": "topLeft"})"_json);
}

TEST(ConfigurationCodecTest, ReadsIntegersAndExponentsAsNumbers) {
    auto document = kBaseDocument;
    // Covers the separate ways nlohmann stores numbers: signed, unsigned and floating point. The
    // largest value is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
    // Converted to double it rounds to 2^64, as does the literal in the expectation, so exact
    // comparison holds. The -3 shows that decoding applies no range check to a duration.
    document["recognizer"] = R"({"cornerZone": 0, "doubleTapWindow": 1, "tripleTapWindow": 2e-1,
                                 "maximumTapDuration": -3, "maximumTapTravel": 18446744073709551615})"_json;
    const auto configuration = decoded(document.dump());
    EXPECT_EQ(configuration.recognizer,
              (RecognizerSettings{0.0, 1.0, 0.2, -3.0, 18446744073709551615.0}));
}

// An empty list is a valid configuration: the decoder does not insist on an entry for each corner.
TEST(ConfigurationCodecTest, AcceptsAnEmptyAssignmentList) {
    const auto configuration = decoded(R"({"isEnabled": true, "assignments": [],
        "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                       "maximumTapDuration": 0.28, "maximumTapTravel": 0.08}})");
    EXPECT_TRUE(configuration.assignments.empty());
}

TEST(ConfigurationCodecTest, RejectsInvalidJson) {
    const std::string valid = kBaseDocument.dump();
    // Covers empty and cut-off input, text after the end, a trailing comma, single quotes, a
    // number too large for a double (1e400, where the limit is about 1.8e308) and bytes that are
    // not UTF-8. nlohmann reports the oversized number with a different exception type than a
    // syntax error, yet both must surface as invalid JSON.
    for (const std::string& bytes : {
             std::string(""), std::string("{"), valid + " x", valid.substr(0, valid.size() - 1),
             std::string(R"({"isEnabled": true,})"), std::string("{'isEnabled': true}"),
             std::string(R"({"isEnabled": true, "recognizer": {"cornerZone": 1e400}})"),
             std::string("{\"isEnabled\": true, \"name\": \"caf\xE9\"}"),  // Latin-1, not UTF-8
             std::string("{\"name\": \"\xC0\xAF\"}"),                      // overlong encoding
             std::string("{\"name\": \"\xED\xA0\x80\"}"),                  // surrogate
         }) {
        const auto error = decodeError(bytes);
        // The path stays empty because parsing fails before there is a member to name.
        EXPECT_EQ(error.path, "") << bytes;
        EXPECT_TRUE(error.message.starts_with("invalid JSON: ")) << error.message;
        // nlohmann starts its exception texts with a tag such as
        // "[json.exception.parse_error.101]", which must not reach the message. The rest is the
        // library's wording, so the test asks only that something follows the prefix.
        EXPECT_EQ(error.message.find("[json.exception"), std::string::npos) << error.message;
        EXPECT_GT(error.message.size(), std::string_view("invalid JSON: ").size());
    }
}

// These texts are valid JSON, so they must get their own message and not the "invalid JSON: " one.
// The path is empty because the document as a whole is at fault.
TEST(ConfigurationCodecTest, RejectsDocumentsThatAreNotObjects) {
    for (const std::string_view bytes : {"[]", "null", "42", R"("configuration")"}) {
        const auto error = decodeError(bytes);
        EXPECT_EQ(error.path, "") << bytes;
        EXPECT_EQ(error.message, "the document is not a JSON object") << bytes;
    }
}

TEST(ConfigurationCodecTest, OneBadActionRejectsTheWholeDocument) {
    auto document = json::parse(kFullDocument);
    // Index 4 is the second topLeft entry, the one holding runShortcut. The four entries before it
    // and the one after are valid, yet no partial configuration is returned.
    document["assignments"][4]["tripleTap"]["kind"]["runShortcut"].erase("name");
    const auto error = decodeError(document.dump());
    EXPECT_EQ(error.path, "assignments[4].tripleTap.kind.runShortcut.name");
}

}  // namespace
}  // namespace quorelle
