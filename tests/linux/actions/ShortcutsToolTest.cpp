#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sysexits.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "support/ProcessRunner.h"
#include "support/ReadFile.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

// A data folder of our own for the tool, which inherits this process's environment.
class ShortcutsTool : public ::testing::Test {
  protected:
    // The old value is copied before setenv replaces it, because the pointer from getenv may not
    // survive the change.
    void SetUp() override {
        if (const char* previous = std::getenv("XDG_DATA_HOME")) {
            previousDataHome_ = previous;
        }
        ::setenv("XDG_DATA_HOME", dataHome_.path().c_str(), 1);
        fs::create_directories(shortcuts_);
    }
    void TearDown() override {
        if (previousDataHome_) {
            ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }

    // The temporary stream closes at the end of its statement, so the content is on file before
    // the permissions change; a read-only file could not be opened for writing afterwards.
    static void writeFile(const fs::path& path, const std::string& content, fs::perms perms) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
        fs::permissions(path, perms);
    }

    // A script that leaves a marker file behind when it runs.
    void writeMarkingScript(const fs::path& path) const {
        // "$#" is the number of arguments the script received, so the marker shows both that it
        // ran and how it was called: "0" for a call without arguments.
        writeFile(path, "#!/bin/sh\necho \"$#\" > '" + marker().string() + "'\n",
                  fs::perms::owner_all);
    }

    fs::path marker() const { return dataHome_.path() / "ran"; }

    test::ProcessResult tool(const std::vector<std::string>& arguments) const {
        return test::runProcess(QUORELLE_SHORTCUTS_PATH, arguments);
    }

    test::TemporaryDirectory dataHome_;
    // Has to stay below dataHome_: members are initialised in order of declaration, and this one
    // uses its path.
    fs::path shortcuts_ = dataHome_.path() / "Quorelle" / "Shortcuts";

  private:
    // None means the variable was not set at all, so TearDown removes it instead of setting it to
    // an empty string.
    std::optional<std::string> previousDataHome_;
};

TEST_F(ShortcutsTool, ListsVisibleExecutableFilesSortedByName) {
    const auto executable = fs::perms::owner_all;
    writeFile(shortcuts_ / "Morning Routine", "#!/bin/sh\n", executable);
    writeFile(shortcuts_ / "backup", "#!/bin/sh\n", executable);
    writeFile(shortcuts_ / "Dim Screen", "#!/bin/sh\n", executable);
    writeFile(shortcuts_ / "notes.txt", "not a script\n", fs::perms::owner_read);
    writeFile(shortcuts_ / ".hidden", "#!/bin/sh\n", executable);
    fs::create_directories(shortcuts_ / "folder");

    const auto result = tool({"list"});

    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // The order goes by bytes, not by letter case: "D" (68) and "M" (77) come before "b" (98).
    EXPECT_EQ(result.standardOutput, "Dim Screen\nMorning Routine\nbackup\n");
}

TEST_F(ShortcutsTool, ListsNothingWithoutAShortcutsFolder) {
    // fs::remove deletes a folder just when it is empty, which it is straight after SetUp.
    fs::remove(shortcuts_);

    const auto result = tool({"list"});

    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, "");
}

TEST_F(ShortcutsTool, RunExecutesTheNamedScriptWithoutArguments) {
    writeMarkingScript(shortcuts_ / "Say \"Hi\" now");

    const auto result = tool({"run", "Say \"Hi\" now"});

    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(test::readFile(marker()), "0\n");
}

// Another account that can put a program where the tool looks makes this account run it: a
// planted folder (of another account, XDG_DATA_HOME pointing at it) or one open to writing.
TEST_F(ShortcutsTool, RefusesFoldersThatOtherAccountsCanFill) {
    constexpr uid_t kOtherAccount = 4242;
    struct Case {
        const char* name;
        fs::path folder;
        std::function<void(const fs::path&)> plant;
        const char* problem;
    };
    std::vector<Case> cases{
        {"Shortcuts open to all", shortcuts_,
         [](const fs::path& folder) { fs::permissions(folder, fs::perms(0777)); },
         "can be written to by other accounts"},
    };
    if (::geteuid() == 0) {
        const auto giveAway = [](const fs::path& folder) {
            ASSERT_EQ(::chown(folder.c_str(), kOtherAccount, kOtherAccount), 0);
        };
        cases.push_back(
            {"Shortcuts of another account", shortcuts_, giveAway, "belongs to another account"});
        cases.push_back({"the shared folder of another account", shortcuts_.parent_path(), giveAway,
                         "belongs to another account"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(shortcuts_.parent_path());
        writeMarkingScript(shortcuts_ / "Planted");
        c.plant(c.folder);

        const auto run = tool({"run", "Planted"});
        const auto list = tool({"list"});

        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.standardError, "quorelle-shortcuts: refusing to run anything: the folder " +
                                         c.folder.string() + " " + c.problem + "\n");
        EXPECT_FALSE(fs::exists(marker()));
        EXPECT_EQ(list.exitCode, 3);
        EXPECT_EQ(list.standardOutput, "");
    }
}

TEST_F(ShortcutsTool, RefusesNamesThatLeaveTheFolderOrAreHidden) {
    // Every refused name would reach a runnable script if the tool followed it.
    writeMarkingScript(dataHome_.path() / "Quorelle" / "outside");
    writeMarkingScript(shortcuts_ / "sub" / "inner");
    writeMarkingScript(shortcuts_ / ".hidden");

    const std::string absolute = (dataHome_.path() / "Quorelle" / "outside").string();
    // The list mixes literals with a std::string, hence c_str(): all elements of a braced list in
    // a range-for must have one type, here const char*.
    for (const std::string name :
         {"../outside", "sub/inner", ".hidden", "..", absolute.c_str(), ""}) {
        SCOPED_TRACE("name \"" + name + "\"");
        const auto result = tool({"run", name});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_FALSE(result.standardError.empty());
        // The marker is shared by all the scripts and not removed between names, so once one has
        // run, the later rounds fail here too.
        EXPECT_FALSE(fs::exists(marker()));
    }
}

TEST_F(ShortcutsTool, UnknownOrNonExecutableNameFails) {
    writeFile(shortcuts_ / "notes", "#!/bin/sh\n", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(shortcuts_ / "folder");

    for (const std::string name : {"missing", "notes", "folder"}) {
        SCOPED_TRACE(name);
        const auto result = tool({"run", name});
        EXPECT_EQ(result.exitCode, 1);
        // The message has to contain the name, so that the user can tell which shortcut was meant.
        EXPECT_NE(result.standardError.find(name), std::string::npos);
    }
}

TEST_F(ShortcutsTool, WrongArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases{
        {}, {"run"}, {"list", "extra"}, {"run", "a", "b"}, {"shortcuts"}};
    for (const auto& arguments : cases) {
        const auto result = tool(arguments);
        EXPECT_EQ(result.exitCode, EX_USAGE);
        EXPECT_EQ(result.standardOutput, "");
    }
}

}  // namespace
}  // namespace quorelle
