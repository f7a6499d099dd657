#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/PrivateFolder.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

// An account that is not the one running the tests.
constexpr uid_t kOtherAccount = 4242;

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

class PrivateFolderTest : public testing::Test {
  protected:
    test::TemporaryDirectory home;
    fs::path folder = home.path() / "share" / "Quorelle";

    // Only root can hand a folder to another account.
    void giveToAnotherAccount(const fs::path& path) {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "handing a folder to another account needs root";
        }
        ASSERT_EQ(::chown(path.c_str(), kOtherAccount, kOtherAccount), 0);
    }
};

// What is made new is the owner's alone, whatever the umask lets through.
TEST_F(PrivateFolderTest, ANewFolderAndTheFilesSavedInItAreTheOwnersAlone) {
    const mode_t umask = ::umask(0);

    EXPECT_FALSE(preparePrivateFolder(folder));
    ConfigurationStore store(folder / "configuration.json");
    EXPECT_FALSE(store.save());

    ::umask(umask);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder / "configuration.json"), 0600u);
}

// A folder made by an earlier version (0755, its files 0644) is ours: it and our files in it
// are closed to other accounts; what is not a file of ours is left alone.
TEST_F(PrivateFolderTest, AnExistingFolderOfOursIsClosedToOthersWithItsFiles) {
    fs::create_directories(folder / "Shortcuts");
    fs::permissions(folder, fs::perms(0755));
    for (const char* name : {"configuration.json", "analytics-queue.json", "helper.lock"}) {
        std::ofstream(folder / name) << "{}";
        fs::permissions(folder / name, fs::perms(0644));
    }
    fs::permissions(folder / "Shortcuts", fs::perms(0755));
    const fs::path elsewhere = home.path() / "elsewhere";
    std::ofstream(elsewhere) << "not in the folder";
    fs::permissions(elsewhere, fs::perms(0644));
    fs::create_symlink(elsewhere, folder / "link");

    EXPECT_FALSE(preparePrivateFolder(folder));

    EXPECT_EQ(modeOf(folder), 0700u);
    for (const char* name : {"configuration.json", "analytics-queue.json", "helper.lock"}) {
        EXPECT_EQ(modeOf(folder / name), 0600u) << name;
    }
    EXPECT_EQ(modeOf(folder / "Shortcuts"), 0755u) << "the person's own folder of programs";
    EXPECT_EQ(modeOf(elsewhere), 0644u) << "a link is not followed";
}

// Another account planted the folder (and pointed XDG_DATA_HOME at it): nothing in it is ours
// to save to or to run, and the reason says so.
TEST_F(PrivateFolderTest, AFolderOfAnotherAccountIsRefusedAndLeftAsItIs) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms(0777));
    giveToAnotherAccount(folder);

    EXPECT_EQ(preparePrivateFolder(folder), PrivateFolderError::ownedByAnotherAccount);
    EXPECT_EQ(checkPrivateFolder(folder), PrivateFolderError::ownedByAnotherAccount);
    EXPECT_EQ(modeOf(folder), 0777u);
    ConfigurationStore store(folder / "configuration.json");
    EXPECT_EQ(store.save(), PrivateFolderError::ownedByAnotherAccount);
    EXPECT_EQ(store.saveFailure()->reason,
              "the folder " + folder.string() + " belongs to another account");
    EXPECT_FALSE(fs::exists(folder / "configuration.json"));
}

// Programs are run only from a folder nobody else can put them in.
TEST_F(PrivateFolderTest, AFolderToRunFromMustBeOursAndClosedToOthersWriting) {
    const fs::path shortcuts = folder / "Shortcuts";
    fs::create_directories(shortcuts);
    fs::permissions(shortcuts, fs::perms(0755));
    EXPECT_FALSE(checkPrivateFolder(shortcuts));

    fs::permissions(shortcuts, fs::perms(0757));
    EXPECT_EQ(checkPrivateFolder(shortcuts), PrivateFolderError::writableByOthers);
    EXPECT_EQ(modeOf(shortcuts), 0757u) << "checking changes nothing";

    // A group of the person's own (a user private group, as with umask 002) is no one else;
    // root's group "root" is one.
    fs::permissions(shortcuts, fs::perms(0775));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(shortcuts.c_str(), 0, 0), 0);
        EXPECT_FALSE(checkPrivateFolder(shortcuts));
        ASSERT_EQ(::chown(shortcuts.c_str(), 0, kOtherAccount), 0);
        EXPECT_EQ(checkPrivateFolder(shortcuts), PrivateFolderError::writableByOthers);
    }

    fs::remove(shortcuts);
    std::ofstream(shortcuts) << "not a folder";
    EXPECT_EQ(checkPrivateFolder(shortcuts), PrivateFolderError::notAFolder);
    EXPECT_EQ(checkPrivateFolder(folder / "missing"), std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace quorelle
