#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "quorelle/config/ConfigurationMigration.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/FileContents.h"
#include "support/ManualClock.h"
#include "support/MountedFileSystem.h"
#include "support/ReadFile.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using test::readFile;

namespace fs = std::filesystem;

// Must equal the id of the mute action in the document below, since the load test expects
// migration to keep it. The dereference relies on the literal being a valid id.
const Uuid kMuteId = *Uuid::parse("11111111-1111-4111-8111-111111111111");

// Retired tuning values, a `mute` action and a disabled action: everything the load migrates.
constexpr const char* kMigratableDocument = R"({
  "isEnabled": true,
  "recognizer": {"cornerZone": 0.23, "doubleTapWindow": 0.45, "tripleTapWindow": 0.45,
                 "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
  "assignments": [
    {"corner": "topLeft",
     "doubleTap": {"id": "11111111-1111-4111-8111-111111111111", "kind": {"mute": {}},
                   "isEnabled": true}},
    {"corner": "topRight",
     "tripleTap": {"id": "22222222-2222-4222-8222-222222222222", "kind": {"switchApps": {}},
                   "isEnabled": false}}
  ]
})";

// A disabled switch, own tuning and an action in the top-left corner, so that falling back to
// the default shows; the top-right double tap holds `kind`.
std::string documentWithTopRightKind(const std::string& kind) {
    // `kind` is spliced in as raw JSON, so a caller can pass a broken or ambiguous value. With
    // `{"switchApps": {}}` the document is intact, and its tuning lies outside the migrated bands
    // (0.2 for the corner, 0.3 for the triple tap), so loading leaves it alone.
    return R"({"isEnabled": false,
      "recognizer": {"cornerZone": 0.2, "doubleTapWindow": 0.4, "tripleTapWindow": 0.3,
                     "maximumTapDuration": 0.2, "maximumTapTravel": 0.05},
      "assignments": [
        {"corner": "topLeft", "doubleTap": {"id": "33333333-3333-4333-8333-333333333333",
                                            "kind": {"openURL": {"urlString": "example.org"}},
                                            "isEnabled": true}},
        {"corner": "topRight", "doubleTap": {"id": "44444444-4444-4444-8444-444444444444",
                                             "kind": )" +
           kind + R"(, "isEnabled": true}}]})";
}

// Lists a single corner with both slots empty, so that setting an action on a different corner has
// to add an entry.
constexpr const char* kOnlyTopLeftDocument = R"({
  "isEnabled": true,
  "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                 "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
  "assignments": [{"corner": "topLeft"}]
})";

// What a store holds when it has nothing usable to load. Going through `migrate` keeps the
// comparison right even if the default itself were to contain something migration changes.
AppConfiguration migratedDefault() {
    return migrate(AppConfiguration::makeDefault());
}

// Returns bare names in whatever order the file system yields them; sort before comparing more
// than one. Throws if the folder does not exist.
std::vector<fs::path> folderContents(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

class ConfigurationStoreTest : public testing::Test {
  protected:
    // The order of these three matters: members are initialised as declared, and each path is
    // built from the one above. `folder` itself is not created here, so a test starts without it.
    test::TemporaryDirectory home;
    fs::path folder = home.path() / "Quorelle";
    fs::path file = folder / "configuration.json";

    // Replaces an earlier document. The unnamed stream is closed at the end of its statement, so
    // the bytes are written out before a store reads them.
    void writeDocument(const std::string& bytes) {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Decodes the file without calling `migrate`, so a match shows that the values were already
    // migrated when written. A decode error is reported with its path, and the empty result then
    // fails the caller's comparison too.
    std::optional<AppConfiguration> savedConfiguration() const {
        DecodeResult decoded = decodeConfiguration(readFile(file));
        if (const auto* error = std::get_if<DecodeError>(&decoded)) {
            ADD_FAILURE() << "saved document does not decode: " << error->path << ": "
                          << error->message;
            return std::nullopt;
        }
        return std::get<AppConfiguration>(decoded);
    }
};

// The home folder must stay empty, so not even the parent folder of the document may appear before
// a save.
TEST_F(ConfigurationStoreTest, WithoutADocumentStartsWithTheDefaultAndCreatesNothing) {
    ConfigurationStore store(file);

    EXPECT_EQ(store.configuration(), migratedDefault());
    EXPECT_TRUE(folderContents(home.path()).empty());
}

TEST_F(ConfigurationStoreTest, LoadMigratesInMemoryAndLeavesTheFileUntilSave) {
    writeDocument(kMigratableDocument);

    ConfigurationStore store(file);

    const AppConfiguration& loaded = store.configuration();
    // The file has 0.45 for both tap windows; only the triple one becomes 0.2. The top-right
    // corner keeps its entry but loses its disabled action.
    EXPECT_EQ(loaded.recognizer.cornerZone, 0.3);
    EXPECT_EQ(loaded.recognizer.tripleTapWindow, 0.2);
    EXPECT_EQ(loaded.recognizer.doubleTapWindow, 0.45);
    EXPECT_EQ(loaded.assignment(TrackpadCorner::topLeft).doubleTap,
              (AssignedAction{kMuteId, ActionKind::media(MediaCommand::mute), true}));
    EXPECT_EQ(loaded.assignment(TrackpadCorner::topRight),
              (CornerAssignment{TrackpadCorner::topRight, std::nullopt, std::nullopt}));
    EXPECT_EQ(readFile(file), kMigratableDocument);

    store.save();

    EXPECT_EQ(savedConfiguration(), loaded);
}

TEST_F(ConfigurationStoreTest, UnusableDocumentGivesTheWholeDefault) {
    struct Case {
        const char* name;
        // A function rather than ready content, because one case puts a folder where the document
        // belongs and because placing has to wait until the previous case is cleared away.
        std::function<void()> placeDocument;
    };
    const Case cases[] = {
        {"one action with two kinds",
         [&] { writeDocument(documentWithTopRightKind(R"({"switchApps": {}, "mute": {}})")); }},
        {"invalid JSON", [&] { writeDocument(R"({"isEnabled": true, "recognizer": )"); }},
        {"empty file", [&] { writeDocument(""); }},
        {"unreadable: a folder", [&] { fs::create_directories(file); }},
    };
    // Without this check the loop would prove little: if even the intact document gave the
    // default, the cases below would pass for the wrong reason.
    writeDocument(documentWithTopRightKind(R"({"switchApps": {}})"));
    ASSERT_NE(ConfigurationStore(file).configuration(), migratedDefault())
        << "the intact document must load as itself";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file. The last case needs the path free to create a folder
        // there.
        fs::remove_all(folder);
        c.placeDocument();

        EXPECT_EQ(ConfigurationStore(file).configuration(), migratedDefault());
    }
}

TEST_F(ConfigurationStoreTest, LoadFileSaysWhyItFailed) {
    const DecodeResult missing = loadConfigurationFile(file);
    EXPECT_EQ(std::get<DecodeError>(missing).message,
              "cannot read " + file.string() + ": No such file or directory");

    // The action has an empty `kind`. Comparing with a direct decode of the same text shows that
    // loading passes the decoder's result on unchanged.
    const std::string broken = documentWithTopRightKind("{}");
    writeDocument(broken);
    EXPECT_EQ(loadConfigurationFile(file), decodeConfiguration(broken));
}

TEST_F(ConfigurationStoreTest, SaveWritesADocumentThatReadsBackEqual) {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    configuration.isEnabled = false;
    // Picked to survive migration, as the second check below loads through a store: 0.25 is
    // outside the corner band and 0.3 outside both triple-tap bands. The actions include no plain
    // mute and none is disabled by the test. The list is partial and out of order, and the snippet
    // has quotes, a slash and a newline to exercise escaping.
    configuration.recognizer = {0.25, 0.5, 0.3, 0.2, 0.1};
    configuration.assignments = {
        {TrackpadCorner::bottomRight,
         AssignedAction::make(ActionKind::openApp("Files", std::nullopt)),
         AssignedAction::make(ActionKind::openApp("Files", "org.gnome.Nautilus"))},
        {TrackpadCorner::topLeft, AssignedAction::make(ActionKind::textSnippet("\"quoted\"/\n")),
         std::nullopt},
        {TrackpadCorner::bottomLeft, std::nullopt,
         AssignedAction::make(ActionKind::media(MediaCommand::volumeDown))},
    };
    ConfigurationStore store(file);
    store.setConfiguration(configuration);

    store.save();

    EXPECT_EQ(savedConfiguration(), configuration);
    EXPECT_EQ(ConfigurationStore(file).configuration(), configuration);
}

TEST_F(ConfigurationStoreTest, SaveCreatesMissingIntermediateFolders) {
    const fs::path deepFile = home.path() / "a" / "b" / "Quorelle" / "configuration.json";
    ConfigurationStore store(deepFile);

    store.save();

    // Compares exact bytes: the file holds the encoder's output and nothing more.
    EXPECT_EQ(readFile(deepFile), encodeConfiguration(store.configuration()));
}

TEST_F(ConfigurationStoreTest, FailedSaveKeepsTheNewConfigurationInMemoryAndWritesNothing) {
    // A regular file stands where a folder is needed, so the path below it cannot be created.
    // Unlike removed permissions, this also stops a privileged user.
    const fs::path blocker = home.path() / "blocker";
    std::ofstream(blocker) << "x";
    ConfigurationStore store(blocker / "Quorelle" / "configuration.json");
    AppConfiguration disabled = store.configuration();
    disabled.isEnabled = false;

    store.setConfiguration(disabled);
    store.save();
    const AssignedAction action = AssignedAction::make(ActionKind::switchApps());
    // `setAction` tries to save as well and fails the same way, yet both changes must remain in
    // memory. The checks on the home folder then show that neither attempt left anything behind or
    // touched the blocker.
    store.setAction(action, TrackpadCorner::topLeft, TapPattern::doubleTap);

    EXPECT_FALSE(store.configuration().isEnabled);
    EXPECT_EQ(store.configuration().assignment(TrackpadCorner::topLeft).doubleTap, action);
    EXPECT_EQ(readFile(blocker), "x");
    EXPECT_EQ(folderContents(home.path()), std::vector<fs::path>{"blocker"});
}

// The screens learn from saveFailure() that what they show is not in the document; the log
// tells once for a run of failures rather than once per change, and once more when it ends.
TEST_F(ConfigurationStoreTest, AFailedSaveIsKnownUntilASaveSucceedsAndLoggedOncePerRun) {
    test::RecordingLogger logger;
    test::ManualClock clock;
    const fs::path blocker = home.path() / "blocker";
    const fs::path blocked = blocker / "Quorelle" / "configuration.json";
    ConfigurationStore store(blocked, clock, CategoryLogger(logger, "Quorelle", "App"));
    std::ofstream(blocker) << "x";
    std::vector<std::optional<SaveFailure>> announced;
    auto subscription = store.observeSaveFailure(
        [&](const std::optional<SaveFailure>& failure) { announced.push_back(failure); });
    const AssignedAction first = AssignedAction::make(ActionKind::switchApps());
    const AssignedAction second = AssignedAction::make(ActionKind::nextInputSource());

    EXPECT_TRUE(store.setAction(first, TrackpadCorner::topLeft, TapPattern::doubleTap));
    EXPECT_TRUE(store.setAction(second, TrackpadCorner::topRight, TapPattern::doubleTap));
    EXPECT_TRUE(store.save());

    ASSERT_TRUE(store.saveFailure());
    EXPECT_EQ(store.saveFailure()->error, std::errc::not_a_directory);
    EXPECT_EQ(store.saveFailure()->reason,
              "the folder " + blocked.parent_path().string() + " cannot be used (Not a directory)");
    EXPECT_EQ(announced.size(), 1u);
    ASSERT_EQ(logger.lines().size(), 1u);
    EXPECT_EQ(logger.lines()[0].level, LogLevel::error);
    EXPECT_THAT(logger.lines()[0].message, testing::HasSubstr("not saved: the folder"));

    fs::remove(blocker);
    EXPECT_FALSE(store.save());

    EXPECT_FALSE(store.saveFailure());
    EXPECT_EQ(announced.size(), 2u);
    ASSERT_EQ(logger.lines().size(), 2u);
    EXPECT_EQ(logger.lines()[1].level, LogLevel::info);
    EXPECT_EQ(logger.lines()[1].message, "Configuration " + blocked.string() + " saved again");
    const AppConfiguration saved = ConfigurationStore(blocked).configuration();
    EXPECT_EQ(saved.assignment(TrackpadCorner::topLeft).doubleTap, first);
    EXPECT_EQ(saved.assignment(TrackpadCorner::topRight).doubleTap, second);
}

// The case that was reported: a full disk. The change stays in memory, the reason is the
// system's, and once there is room again the next save writes it.
TEST(ConfigurationStoreOnAFullDiskTest, TheReasonIsKnownAndASaveWithRoomAgainWritesTheChange) {
    std::string whyNot;
    const auto disk = test::MountedFileSystem::tmpfs("size=64k", whyNot);
    if (!disk) {
        GTEST_SKIP() << "no small file system to fill: " << whyNot;
    }
    const fs::path file = disk->path() / "Quorelle" / "configuration.json";
    ConfigurationStore store(file);
    ASSERT_FALSE(store.save());
    const fs::path filler = disk->path() / "filler";
    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               fill.flush()) {
        }
    }
    const AssignedAction action =
        AssignedAction::make(ActionKind::textSnippet(std::string(8192, 'x')));

    EXPECT_EQ(store.setAction(action, TrackpadCorner::topLeft, TapPattern::doubleTap),
              std::errc::no_space_on_device);

    ASSERT_TRUE(store.saveFailure());
    EXPECT_EQ(store.saveFailure()->reason, "No space left on device");
    EXPECT_EQ(store.configuration().assignment(TrackpadCorner::topLeft).doubleTap, action);
    EXPECT_FALSE(
        ConfigurationStore(file).configuration().assignment(TrackpadCorner::topLeft).doubleTap);

    fs::remove(filler);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.saveFailure());
    EXPECT_EQ(
        ConfigurationStore(file).configuration().assignment(TrackpadCorner::topLeft).doubleTap,
        action);
}

TEST_F(ConfigurationStoreTest, SetActionOnACornerMissingFromTheListAppendsItAndSaves) {
    const AssignedAction action = AssignedAction::make(ActionKind::nextInputSource());
    struct Case {
        const char* name;
        std::optional<AssignedAction> action;
        TapPattern pattern;
        CornerAssignment appended;
    };
    // Clearing a slot on an unlisted corner also appends an entry, with both slots empty, instead
    // of being ignored.
    const Case cases[] = {
        {"an action",
         action,
         TapPattern::tripleTap,
         {TrackpadCorner::bottomRight, std::nullopt, action}},
        {"no action",
         std::nullopt,
         TapPattern::doubleTap,
         {TrackpadCorner::bottomRight, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the file, which the previous case's `setAction` has overwritten with two corners.
        writeDocument(kOnlyTopLeftDocument);
        ConfigurationStore store(file);

        store.setAction(c.action, TrackpadCorner::bottomRight, c.pattern);

        const auto& assignments = store.configuration().assignments;
        ASSERT_EQ(assignments.size(), 2u);
        EXPECT_EQ(assignments[0].corner, TrackpadCorner::topLeft);
        EXPECT_EQ(assignments[1], c.appended);
        // No `save` call comes before this, so the match shows that `setAction` wrote the file
        // itself.
        EXPECT_EQ(savedConfiguration(), store.configuration());
    }
}

TEST_F(ConfigurationStoreTest, SetActionNotifiesObserversOnceWithTheSavedValue) {
    ConfigurationStore store(file);
    std::vector<AppConfiguration> notified;
    // Declared after `notified`, so it is destroyed first and the callback's captured reference
    // does not outlive the vector.
    auto subscription = store.observe([&](const AppConfiguration& c) { notified.push_back(c); });
    const AssignedAction action = AssignedAction::make(ActionKind::showSpotlightSearch());

    store.setAction(action, TrackpadCorner::bottomLeft, TapPattern::doubleTap);

    // One call for the whole change, not one for the new value and another for the save.
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0].assignment(TrackpadCorner::bottomLeft).doubleTap, action);
    EXPECT_EQ(savedConfiguration(), notified[0]);
}

TEST_F(ConfigurationStoreTest, SetConfigurationNotifiesButDoesNotSave) {
    ConfigurationStore store(file);
    int notifications = 0;
    auto subscription = store.observe([&](const AppConfiguration&) { ++notifications; });
    AppConfiguration disabled = store.configuration();
    disabled.isEnabled = false;

    store.setConfiguration(disabled);

    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(store.configuration(), disabled);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ConfigurationStoreTest, ClearingOneSlotKeepsTheOtherSlotOfTheCorner) {
    for (const TapPattern cleared : {TapPattern::doubleTap, TapPattern::tripleTap}) {
        SCOPED_TRACE(rawValue(cleared));
        // The second round must not load the document saved by the first.
        fs::remove_all(folder);
        ConfigurationStore store(file);
        const AssignedAction doubleTap = AssignedAction::make(ActionKind::switchApps());
        const AssignedAction tripleTap = AssignedAction::make(ActionKind::showAppSwitcher());
        store.setAction(doubleTap, TrackpadCorner::topRight, TapPattern::doubleTap);
        store.setAction(tripleTap, TrackpadCorner::topRight, TapPattern::tripleTap);

        store.setAction(std::nullopt, TrackpadCorner::topRight, cleared);

        // Both slots were filled beforehand, so the expected entry is fully known: clearing
        // `doubleTap` leaves an empty first slot and the triple-tap action, and the other round
        // the reverse.
        const CornerAssignment expected =
            cleared == TapPattern::doubleTap
                ? CornerAssignment{TrackpadCorner::topRight, std::nullopt, tripleTap}
                : CornerAssignment{TrackpadCorner::topRight, doubleTap, std::nullopt};
        EXPECT_EQ(store.configuration().assignment(TrackpadCorner::topRight), expected);
        EXPECT_EQ(savedConfiguration(), store.configuration());
    }
}

}  // namespace
}  // namespace quorelle

namespace quorelle {
namespace {

// Another program's save, or a hand edit, as the window's store sees it when the folder tells
// it of the change.
class ConfigurationReloadTest : public ConfigurationStoreTest {
  protected:
    ConfigurationReloadTest() {
        store.setAction(openURL("https://ours.example"), TrackpadCorner::topLeft,
                        TapPattern::doubleTap);
        notified.clear();
    }

    static AssignedAction openURL(const std::string& address) {
        return AssignedAction::make(ActionKind::openURL(address));
    }

    ConfigurationStore store{file};
    std::vector<AppConfiguration> notified;
    Observable<AppConfiguration>::Subscription subscription =
        store.observe([this](const AppConfiguration& value) { notified.push_back(value); });
};

TEST_F(ConfigurationReloadTest, OwnSaveSeenAgainChangesNothing) {
    store.reload();

    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(store.rejectedDocument(), std::nullopt);
}

// The next change goes on top of the other writer's, instead of putting back what this store
// had before.
TEST_F(ConfigurationReloadTest, OtherWritersSaveIsTakenAndKeptByTheNextChange) {
    ConfigurationStore(file).setAction(openURL("https://theirs.example"),
                                       TrackpadCorner::bottomRight, TapPattern::tripleTap);

    store.reload();
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(store.configuration().assignment(TrackpadCorner::bottomRight).tripleTap->kind,
              ActionKind::openURL("https://theirs.example"));

    ASSERT_FALSE(store.setAction(openURL("https://ours-again.example"), TrackpadCorner::topRight,
                                 TapPattern::doubleTap));
    const AppConfiguration saved = ConfigurationStore(file).configuration();
    EXPECT_TRUE(saved.assignment(TrackpadCorner::topLeft).doubleTap);
    EXPECT_TRUE(saved.assignment(TrackpadCorner::bottomRight).tripleTap);
    EXPECT_TRUE(saved.assignment(TrackpadCorner::topRight).doubleTap);
}

// A change that cannot be saved (here one too large to read back) stays on screen; the document
// changing meanwhile does not take it away without a word: the failure says that saving replaces
// the document's change, and once the person's settings can be saved they are.
class UnsavedChangeReloadTest : public ConfigurationReloadTest {
  protected:
    UnsavedChangeReloadTest() {
        tooLarge = AssignedAction::make(
            ActionKind::textSnippet(std::string(kMaximumFileContentsSize, 'x')));
        EXPECT_TRUE(unsaved.setAction(tooLarge, TrackpadCorner::bottomLeft, TapPattern::doubleTap));
        shown = unsaved.configuration();
    }

    static constexpr const char* kTooLarge =
        "the settings would be larger than the 1 MiB that Quorelle reads back";

    test::RecordingLogger logger;
    test::ManualClock clock;
    ConfigurationStore unsaved{file, clock, CategoryLogger(logger, "Quorelle", "App")};
    AssignedAction tooLarge = AssignedAction::make(ActionKind::switchApps());
    AppConfiguration shown;
};

TEST_F(UnsavedChangeReloadTest, StaysWhenTheDocumentIsReadAgainUnchanged) {
    unsaved.reload();

    EXPECT_TRUE(unsaved.configuration() == shown) << "the unsaved change is gone";
    ASSERT_TRUE(unsaved.saveFailure());
    EXPECT_EQ(unsaved.saveFailure()->reason, kTooLarge);
}

TEST_F(UnsavedChangeReloadTest, StaysWhenTheDocumentChangesAndTheFailureSaysSoUntilASave) {
    std::vector<std::optional<SaveFailure>> announced;
    auto failures = unsaved.observeSaveFailure(
        [&](const std::optional<SaveFailure>& failure) { announced.push_back(failure); });
    ConfigurationStore(file).setAction(openURL("https://theirs.example"),
                                       TrackpadCorner::bottomRight, TapPattern::tripleTap);

    unsaved.reload();
    unsaved.reload();
    EXPECT_TRUE(unsaved.configuration() == shown) << "the unsaved change is gone";
    ASSERT_TRUE(unsaved.saveFailure());
    const std::string changedMeanwhile = std::string(kTooLarge) +
                                         ", and the settings file was changed elsewhere meanwhile "
                                         "(saving replaces that change)";
    EXPECT_EQ(unsaved.saveFailure()->reason, changedMeanwhile);
    EXPECT_EQ(announced.size(), 1u);
    ASSERT_EQ(logger.lines().size(), 2u);
    EXPECT_THAT(logger.lines()[1].message,
                testing::HasSubstr("changed on disk while a change was not saved"));

    EXPECT_TRUE(unsaved.save());
    EXPECT_EQ(unsaved.saveFailure()->reason, changedMeanwhile) << "still unsaved";

    ASSERT_FALSE(
        unsaved.setAction(std::nullopt, TrackpadCorner::bottomLeft, TapPattern::doubleTap));
    const AppConfiguration saved = ConfigurationStore(file).configuration();
    EXPECT_TRUE(saved.assignment(TrackpadCorner::topLeft).doubleTap);
    EXPECT_FALSE(saved.assignment(TrackpadCorner::bottomRight).tripleTap) << "replaced, as told";

    ASSERT_TRUE(unsaved.setAction(tooLarge, TrackpadCorner::bottomLeft, TapPattern::doubleTap));
    EXPECT_EQ(unsaved.saveFailure()->reason, kTooLarge) << "a new failure, with nothing changed";
}

// What a new start would find: an edit that does not decode gives the defaults and is kept
// before the next save; a removed document gives the defaults.
TEST_F(ConfigurationReloadTest, RefusedOrRemovedDocumentGivesWhatAStartWouldFind) {
    writeDocument(documentWithTopRightKind(R"({"later": {}})"));
    store.reload();
    EXPECT_EQ(store.configuration(), migratedDefault());
    ASSERT_TRUE(store.rejectedDocument().has_value());
    EXPECT_EQ(store.rejectedDocument()->keptAs, std::nullopt);

    fs::remove(file);
    store.reload();
    EXPECT_EQ(store.configuration(), migratedDefault());
    EXPECT_EQ(store.rejectedDocument(), std::nullopt);
    EXPECT_EQ(notified.size(), 1u) << "the defaults once";
}

}  // namespace
}  // namespace quorelle
