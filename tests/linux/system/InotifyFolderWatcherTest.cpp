/*
 * Drives a watcher on real folders below a temporary directory and compares what it reports with
 * what was done to the files. The fixture's callbacks append every report to one list, and the
 * tests let the Qt event loop run until an expected entry is in it. Files made before the watch
 * starts leave no entries; those made later do. Changes of the folder itself carry an empty name,
 * changes of its files the file's name.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <fstream>
#include <vector>

#include "InotifyFolderWatcher.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using Kind = FolderChange::Kind;
using ::testing::Contains;
using ::testing::ElementsAre;

constexpr int kWaitMilliseconds = 5000;

// Collects what the watcher reports; the test waits on the event loop for the kernel's events.
class InotifyFolderWatcherTest : public ::testing::Test {
  protected:
    // A result that converts to true counts as a failed start. The assertion only leaves this
    // helper, so the test itself goes on after it.
    void watch(const std::filesystem::path& folder) {
        ASSERT_FALSE(watcher.watch(
            folder, {[this](const FolderChange& change) { changes.push_back(change); },
                     [this](std::error_code) { ++failures; }}));
    }

    // Looks at the whole list, old entries included: a change already reported makes it return at
    // once, so it cannot wait for a second equal one.
    bool waitFor(const FolderChange& change) {
        return QTest::qWaitFor(
            [&] { return std::find(changes.begin(), changes.end(), change) != changes.end(); },
            kWaitMilliseconds);
    }
    // The changes reported for `name`, after all events of the kernel so far were read: a
    // marker file written last tells when that is.
    std::vector<Kind> kindsFor(const std::string& name, const std::filesystem::path& folder) {
        // The temporary stream closes at the end of the statement, which gives the written event.
        // Later calls in a test find the first marker in the list and do not wait, so all file
        // actions belong before the first call.
        std::ofstream(folder / "end-marker") << "end";
        EXPECT_TRUE(waitFor({Kind::written, "end-marker"}));
        std::vector<Kind> kinds;
        for (const FolderChange& change : changes) {
            if (change.name == name) {
                kinds.push_back(change.kind);
            }
        }
        return kinds;
    }

    // Declared before the watcher and so destroyed after it: the folder outlasts its watcher.
    test::TemporaryDirectory root;
    InotifyFolderWatcher watcher;
    std::vector<FolderChange> changes;
    int failures = 0;
};

TEST_F(InotifyFolderWatcherTest, ReportsWhatHappensToTheFilesOfTheFolder) {
    const auto folder = root.path();
    std::ofstream(folder / "replaced") << "old";
    std::ofstream(folder / "read") << "text";
    std::ofstream(folder / "removed") << "text";
    watch(folder);

    std::ofstream(folder / "new") << "text";
    std::ofstream(folder / "replacement") << "new";
    // Both names are in the watched folder, so one rename gives two reports: removed for the old
    // name, movedIn for the new one. The overwritten file adds none.
    std::filesystem::rename(folder / "replacement", folder / "replaced");
    const int fd = ::open((folder / "read").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::filesystem::remove(folder / "removed");

    EXPECT_THAT(kindsFor("new", folder), ElementsAre(Kind::created, Kind::written));
    EXPECT_THAT(kindsFor("replaced", folder), ElementsAre(Kind::movedIn));
    EXPECT_THAT(kindsFor("replacement", folder),
                ElementsAre(Kind::created, Kind::written, Kind::removed));
    EXPECT_THAT(kindsFor("read", folder), ElementsAre(Kind::closedWithoutWrite));
    EXPECT_THAT(kindsFor("removed", folder), ElementsAre(Kind::removed));
    EXPECT_EQ(failures, 0);
}

// The shared folder does not exist before the first save; mkdir -p makes the missing
// folders one after the other, each while the watcher may be moving down.
TEST_F(InotifyFolderWatcherTest, FolderMadeLaterIsFollowedFromWhenItAppears) {
    const auto folder = root.path() / "data" / "Quorelle";
    watch(folder);

    std::filesystem::create_directories(folder);
    // The file is written only once the folder is known to be followed; its created and written
    // reports must then come from the watch on the folder itself.
    ASSERT_TRUE(waitFor({Kind::folderAppeared, ""}));
    std::ofstream(folder / "configuration.json") << "{}";

    EXPECT_THAT(kindsFor("configuration.json", folder), ElementsAre(Kind::created, Kind::written));
    EXPECT_THAT(changes, Contains(FolderChange{Kind::folderAppeared, ""}).Times(1));
}

TEST_F(InotifyFolderWatcherTest, FolderRemovedAndMadeAgainIsFollowedAgain) {
    const auto folder = root.path() / "Quorelle";
    std::filesystem::create_directories(folder);
    watch(folder);

    std::filesystem::remove_all(folder);
    ASSERT_TRUE(waitFor({Kind::folderVanished, ""}));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(waitFor({Kind::folderAppeared, ""}));
    std::ofstream(folder / "configuration.json") << "{}";

    EXPECT_THAT(kindsFor("configuration.json", folder), ElementsAre(Kind::created, Kind::written));
}

TEST_F(InotifyFolderWatcherTest, FolderRenamedAwayIsGoneFromItsPath) {
    const auto folder = root.path() / "Quorelle";
    std::filesystem::create_directories(folder);
    watch(folder);

    // An inotify watch belongs to the inode, not to the path, and would follow the folder to its
    // new name. The file written in Elsewhere would show up if that watch were kept.
    std::filesystem::rename(folder, root.path() / "Elsewhere");
    ASSERT_TRUE(waitFor({Kind::folderVanished, ""}));
    std::ofstream(root.path() / "Elsewhere" / "configuration.json") << "{}";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(waitFor({Kind::folderAppeared, ""}));

    EXPECT_THAT(kindsFor("configuration.json", folder), ::testing::IsEmpty())
        << "the renamed folder is not ours any more";
}

}  // namespace
}  // namespace quorelle
