/*
 * Drives ConfigurationStore over a configuration file it refuses at load and checks what the next
 * save does with that file. A typical test puts something at the document's path, makes a store,
 * which reads the path as it is constructed, and then changes an action, which saves at once. That
 * order matters, since a document placed later would not be the one refused. The name for the
 * refused document comes from the time of the save, so a manual clock lets the tests state it in
 * advance. Outcomes are read from the folder, from rejectedDocument() and saveFailure(), and from
 * the recorded log lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <string>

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
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// 2026-12-15 01:30:00 UTC.
const Clock::TimePoint kSaveTime =
    std::chrono::sys_days{std::chrono::year{2026} / std::chrono::December / 15} + 1h + 30min;
// The name that kSaveTime leads to: the document's stem, then the UTC time to the second, so
// 01:30:00 becomes 013000Z.
constexpr const char* kKeptName = "configuration.rejected-20261215T013000Z.json";

// Everything of a user's document is fine but one action kind this version does not know.
constexpr const char* kNewerVersionDocument =
    R"({"isEnabled":true,"recognizer":{"cornerZone":0.3,"doubleTapWindow":0.45,)"
    R"("tripleTapWindow":0.2,"maximumTapDuration":0.28,"maximumTapTravel":0.08},)"
    R"("assignments":[{"corner":"topLeft","doubleTap":{"id":"33333333-3333-4333-8333-)"
    R"(333333333333","kind":{"openURL":{"urlString":"example.org"}},"isEnabled":true}},)"
    R"({"corner":"topRight","doubleTap":{"id":"44444444-4444-4444-8444-444444444444",)"
    R"("kind":{"summonWindow":{"title":"Notes"}},"isEnabled":true}}]})";

// JSON does not allow the raw byte \x01 inside a string. It is the 88th character, right after
// "hunter2" in columns 81 to 87, which is the column the expected log message gives. The snippet's
// text is the word that must not turn up in the log.
constexpr const char* kBrokenSnippetDocument =
    "{\"assignments\":[{\"corner\":\"topLeft\",\"doubleTap\":{\"kind\":{\"textSnippet\":"
    "{\"text\":\"hunter2\x01\"}}}}]}";

// A set makes the comparison independent of the order in which the directory is read. Comparing
// all the names also catches a leftover, such as a temporary file of an unfinished save.
std::set<std::string> folderContents(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The paths build on each other, so home, folder and file must stay declared in this order. Stores
// are locals of the test bodies, so the clock and the logger outlive them.
class RejectedDocumentTest : public testing::Test {
  protected:
    test::TemporaryDirectory home;
    fs::path folder = home.path() / "Quorelle";
    fs::path file = folder / "configuration.json";
    test::ManualClock clock{kSaveTime};
    test::RecordingLogger logger;

    RejectedDocumentTest() { fs::create_directories(folder); }

    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the document is complete before a store reads it.
    void writeDocument(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

    ConfigurationStore makeStore() {
        return ConfigurationStore(file, clock, CategoryLogger(logger, "Quorelle", "App"));
    }

    // Any change the person makes in the window ends in a save.
    static std::error_code change(ConfigurationStore& store) {
        // The error code is that of the save, so a false result means the change has reached the
        // disk.
        return store.setAction(AssignedAction::make(ActionKind::switchApps()),
                               TrackpadCorner::bottomLeft, TapPattern::tripleTap);
    }

    // Compares with the encoding of what the store holds in memory, so a change that was accepted
    // but not written fails here.
    void expectSavedAsIs(const ConfigurationStore& store) {
        EXPECT_EQ(readFile(file), encodeConfiguration(store.configuration()));
    }
};

// Whatever was at the document's place is still there under the new name, exactly as it was,
// and the person's change is saved in its place.
TEST_F(RejectedDocumentTest, FirstSaveKeepsTheRefusedDocumentBesideTheNewOne) {
    // One byte over the limit, the smallest size that is refused for being too large.
    const std::string oversized(kMaximumFileContentsSize + 1, ' ');
    struct Case {
        const char* name;
        std::function<void()> place;
        const char* reason;
        std::function<void(const fs::path& kept)> expectKept;
    };
    // The bytes are copied into the returned check, which runs long after this call's parameter is
    // gone.
    const auto keptBytes = [](std::string bytes) {
        return [bytes](const fs::path& kept) { EXPECT_EQ(readFile(kept), bytes); };
    };
    // "cannot be read" marks what is refused before decoding, "does not decode" what is refused by
    // its contents. In the first row the index counts from zero: assignments[0] is fine and the
    // unknown kind sits in assignments[1]. Opening a pipe without a writer can block and /dev/zero
    // never ends, so those two must be refused by file type. Their checks look at the entry
    // itself, without following the link.
    const Case cases[] = {
        {"an action kind of a newer version", [&] { writeDocument(kNewerVersionDocument); },
         "does not decode: assignments[1].doubleTap.kind", keptBytes(kNewerVersionDocument)},
        {"cut-off JSON", [&] { writeDocument(R"({"isEnabled": tr)"); },
         "does not decode: invalid JSON", keptBytes(R"({"isEnabled": tr)")},
        // The parser's own message would quote the snippet up to the bad character.
        {"a snippet with a raw control character", [&] { writeDocument(kBrokenSnippetDocument); },
         "does not decode: invalid JSON: parse error at line 1, column 88",
         keptBytes(kBrokenSnippetDocument)},
        {"larger than any document", [&] { writeDocument(oversized); },
         "cannot be read: larger than", keptBytes(oversized)},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "cannot be read: not a regular file",
         [](const fs::path& kept) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept))); }},
        {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); },
         "cannot be read: not a regular file",
         [](const fs::path& kept) { EXPECT_EQ(fs::read_symlink(kept), "/dev/zero"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and one time. Without a fresh folder the name kept by the
        // case before would be taken, and this one would end up under a numbered name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.place();
        // The logger gathers lines across all cases, so each case counts from where it began.
        const std::size_t linesBefore = logger.lines().size();
        ConfigurationStore store = makeStore();
        // After a refusal the store holds the same configuration as one whose file does not exist.
        // The store used for comparison has no logger and is not saved, so it adds neither a line
        // nor a file.
        ASSERT_EQ(store.configuration(), ConfigurationStore(folder / "none").configuration());

        EXPECT_FALSE(change(store));

        EXPECT_EQ(folderContents(folder), (std::set<std::string>{"configuration.json", kKeptName}));
        c.expectKept(folder / kKeptName);
        expectSavedAsIs(store);
        ASSERT_TRUE(store.rejectedDocument().has_value());
        EXPECT_EQ(store.rejectedDocument()->keptAs, folder / kKeptName);

        const auto lines = logger.lines();
        // One error line from the refusal at load, then one info line from the save that tells the
        // name the document was kept under.
        ASSERT_EQ(lines.size(), linesBefore + 2);
        EXPECT_EQ(lines[linesBefore].level, LogLevel::error);
        EXPECT_THAT(lines[linesBefore].message, HasSubstr(file.string()));
        EXPECT_THAT(lines[linesBefore].message, HasSubstr(c.reason));
        EXPECT_THAT(lines[linesBefore].message, Not(HasSubstr("hunter2")));
        EXPECT_EQ(lines[linesBefore + 1].level, LogLevel::info);
        EXPECT_THAT(lines[linesBefore + 1].message, HasSubstr(kKeptName));
    }
}

TEST_F(RejectedDocumentTest, LaterSavesAreOrdinary) {
    writeDocument(kNewerVersionDocument);
    ConfigurationStore store = makeStore();
    ASSERT_FALSE(change(store));
    const std::size_t linesAfterKeeping = logger.lines().size();

    // If the document were kept a second time, the name would now carry 023000Z and show up as a
    // third file. Both an explicit save and one made through setAction are tried.
    clock.advance(1h);
    AppConfiguration disabled = store.configuration();
    disabled.isEnabled = false;
    store.setConfiguration(disabled);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(change(store));

    EXPECT_EQ(folderContents(folder), (std::set<std::string>{"configuration.json", kKeptName}));
    EXPECT_EQ(readFile(folder / kKeptName), kNewerVersionDocument);
    expectSavedAsIs(store);
    EXPECT_EQ(logger.lines().size(), linesAfterKeeping);
}

// Two refusals within one second, or a name the person happens to use: the existing file is
// never replaced, the next free name is taken.
TEST_F(RejectedDocumentTest, TakenNameIsLeftAloneAndAnotherOneChosen) {
    // The plain name is tried first and numbering starts at 2, so with these two taken the
    // document goes to the name ending in -3.
    std::ofstream(folder / kKeptName) << "kept earlier";
    std::ofstream(folder / "configuration.rejected-20261215T013000Z-2.json") << "kept earlier too";
    writeDocument(kNewerVersionDocument);
    ConfigurationStore store = makeStore();

    EXPECT_FALSE(change(store));

    const fs::path kept = folder / "configuration.rejected-20261215T013000Z-3.json";
    EXPECT_EQ(store.rejectedDocument()->keptAs, kept);
    EXPECT_EQ(readFile(kept), kNewerVersionDocument);
    EXPECT_EQ(readFile(folder / kKeptName), "kept earlier");
    EXPECT_EQ(readFile(folder / "configuration.rejected-20261215T013000Z-2.json"),
              "kept earlier too");
    expectSavedAsIs(store);
}

// Rather than lose the document, the change stays in memory only; a save once the obstacle
// is gone keeps the document and writes the change.
TEST_F(RejectedDocumentTest, WithoutAPlaceToKeepItNothingIsSavedOverTheDocument) {
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    std::vector<Case> cases{
        {"every name taken",
         [&] {
             std::ofstream(folder / kKeptName) << "taken";
             // Together with the plain name this takes 100 names, enough to use up the store's
             // tries for that second. One second later the names carry 013001Z and are free again.
             for (int attempt = 2; attempt <= 100; ++attempt) {
                 std::ofstream(rejectedDocumentName(file, kSaveTime, attempt)) << "taken";
             }
         },
         [&] { clock.advance(1s); }},
    };
    // Permissions do not hold back a process that may override them.
    if (::geteuid() != 0) {
        // Mode 0555 still lets the document be read but allows no entry to be added or renamed in
        // the folder.
        cases.push_back({"a read-only folder", [&] { fs::permissions(folder, fs::perms(0555)); },
                         [&] { fs::permissions(folder, fs::perms(0755)); }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The first case leaves the clock a second ahead, while the names it blocks are those of
        // kSaveTime.
        clock.set(kSaveTime);
        writeDocument(kNewerVersionDocument);
        ConfigurationStore store = makeStore();
        // Blocked only after the store has loaded, so the obstacle meets the save and not the
        // reading.
        c.block();

        EXPECT_TRUE(change(store));

        EXPECT_EQ(readFile(file), kNewerVersionDocument);
        EXPECT_TRUE(store.configuration().assignment(TrackpadCorner::bottomLeft).tripleTap);
        ASSERT_TRUE(store.rejectedDocument().has_value());
        // The refusal stays on record with an empty keptAs, which tells a document still in its
        // old place from one already kept.
        EXPECT_FALSE(store.rejectedDocument()->keptAs);
        ASSERT_TRUE(store.saveFailure());
        EXPECT_THAT(store.saveFailure()->reason, HasSubstr("cannot be kept aside"));
        EXPECT_EQ(logger.lines().back().level, LogLevel::error);
        EXPECT_THAT(logger.lines().back().message, HasSubstr("not saved"));

        c.unblock();
        // No second change is made: this save writes the one held in memory since the failed
        // attempt.
        EXPECT_FALSE(store.save());

        // The path is taken from the store because it differs by case: the clock has moved on in
        // one, while in the other the plain name is still free.
        ASSERT_TRUE(store.rejectedDocument()->keptAs);
        EXPECT_EQ(readFile(*store.rejectedDocument()->keptAs), kNewerVersionDocument);
        EXPECT_FALSE(store.saveFailure());
        expectSavedAsIs(store);
    }
}

// FAT has no hard links: the document could not be kept by a second name, so every save stopped
// short of it for good. There the document is renamed aside instead, as atomic a step, and a
// name already taken is still never replaced.
TEST(RejectedDocumentWithoutHardLinksTest, TheDocumentIsRenamedAsideAndTheChangeSaved) {
    std::string whyNot;
    // Declared before the store, so the mounted file system is still there when the store is
    // destroyed.
    const std::unique_ptr<test::MountedFileSystem> fat = test::MountedFileSystem::fat(whyNot);
    if (!fat) {
        GTEST_SKIP() << "no FAT file system to try: " << whyNot;
    }
    const fs::path folder = fat->path() / "Quorelle";
    const fs::path file = folder / "configuration.json";
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << kNewerVersionDocument;
    // A plain rename would silently replace this file, so finding it unchanged later shows that
    // the taken name was passed over.
    std::ofstream(folder / kKeptName) << "taken";
    // Makes sure the file system really refuses hard links, without which the test would prove
    // nothing. The errno check must follow directly, since another call in between could change
    // the value.
    ASSERT_NE(::link(file.c_str(), (folder / "probe").c_str()), 0) << fat->kind();
    ASSERT_EQ(errno, EPERM) << "a file system without hard links refuses them so";
    test::ManualClock clock{kSaveTime};
    test::RecordingLogger logger;
    ConfigurationStore store(file, clock, CategoryLogger(logger, "Quorelle", "App"));
    ASSERT_TRUE(store.rejectedDocument());

    EXPECT_FALSE(store.setAction(AssignedAction::make(ActionKind::switchApps()),
                                 TrackpadCorner::bottomLeft, TapPattern::tripleTap));

    const fs::path kept = folder / "configuration.rejected-20261215T013000Z-2.json";
    // The reason is evaluated only if the check fails, and then there is a failure to read it
    // from.
    EXPECT_FALSE(store.saveFailure()) << store.saveFailure()->reason;
    EXPECT_EQ(store.rejectedDocument()->keptAs, kept);
    EXPECT_EQ(readFile(kept), kNewerVersionDocument);
    EXPECT_EQ(readFile(folder / kKeptName), "taken");
    EXPECT_EQ(readFile(file), encodeConfiguration(store.configuration()));
    // Exactly three entries: the new document, the file that was in the way and the renamed one,
    // with no temporary file left over.
    EXPECT_EQ(folderContents(folder),
              (std::set<std::string>{"configuration.json", kKeptName, kept.filename().string()}));
}

// A first start, or a document the person removed while the window was open: there is
// nothing to keep, nothing to tell, and the save is an ordinary one.
TEST_F(RejectedDocumentTest, NothingIsKeptWhenNoDocumentIsThere) {
    {
        ConfigurationStore store = makeStore();
        EXPECT_FALSE(store.rejectedDocument());
        EXPECT_FALSE(change(store));
    }
    // Overwrites the document that the first store has just saved with one that is refused.
    writeDocument(kNewerVersionDocument);
    ConfigurationStore store = makeStore();
    ASSERT_TRUE(store.rejectedDocument());
    fs::remove(file);
    int announcements = 0;
    // The subscription is held in a variable so that it lasts through the change. It begins after
    // the load, so the refusal itself is not counted.
    auto subscription = store.observeRejectedDocument(
        [&](const ConfigurationStore::RejectedDocumentState&) { ++announcements; });

    EXPECT_FALSE(change(store));

    EXPECT_FALSE(store.rejectedDocument());
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(folderContents(folder), std::set<std::string>{"configuration.json"});
    expectSavedAsIs(store);
    // Both stores write to this logger, so the count also shows that the first one started and
    // saved without a line.
    EXPECT_EQ(logger.lines().size(), 1u) << "only the refusal at load";
}

// Given just a path, the store still notes the refusal in rejectedDocument(), so a caller without
// a logger can find out about it.
TEST_F(RejectedDocumentTest, LoadOnlyStoreLogsNothing) {
    writeDocument(kNewerVersionDocument);

    ConfigurationStore store(file);

    EXPECT_TRUE(store.rejectedDocument());
    EXPECT_TRUE(logger.lines().empty());
}

}  // namespace
}  // namespace quorelle
