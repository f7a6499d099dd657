#include <gio/gdesktopappinfo.h>
#include <gmock/gmock.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "DesktopEntryKeyFile.h"
#include "ExecutableSearchPath.h"
#include "support/FifoTrap.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

// What the menus make of an entry: its name when shown, none when left out.
using MenuListing = std::optional<std::string>;

// GIO returns null for an entry it cannot load, which includes one whose program is not found.
// Hidden is asked for separately, because should_show answers for NoDisplay and the desktop lists.
// The display name prefers X-GNOME-FullName to Name.
MenuListing listingByGio(const fs::path& file) {
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(file.c_str());
    if (info == nullptr || g_desktop_app_info_get_is_hidden(info) ||
        !g_app_info_should_show(G_APP_INFO(info))) {
        return std::nullopt;
    }
    return g_app_info_get_display_name(G_APP_INFO(info));
}

// An entry that does not load and one that is not shown both give none, just as in listingByGio;
// otherwise the two results could not be compared directly.
MenuListing listingByKeyFile(const fs::path& file, const ExecutableSearchPath& programs) {
    const auto entry = DesktopEntryKeyFile::load(file);
    if (!entry || !entry->isShown(programs, currentDesktops())) {
        return std::nullopt;
    }
    return entry->displayName();
}

struct EntryCase {
    const char* what;
    std::string keys;
};

// GIO itself is the reference: the catalogue must list exactly what GIO's own reading of an
// entry would show in the menus, under the same name. The test program's desktop is
// "X-Quorelle-Test".
class DesktopEntryKeyFileTest : public testing::Test {
  protected:
    DesktopEntryKeyFileTest() {
        const fs::path programs = scratch.path() / "bin";
        // A folder usually carries execute permission as well, so a search that looked at the
        // permission bits alone would take this one for a program.
        fs::create_directories(programs / "folder-program");
        writeFile(programs / "installed", "#!/bin/sh\n", 0755);
        writeFile(programs / "not-executable", "#!/bin/sh\n", 0644);
        // An empty element is the current folder, which must not hide the later ones.
        ::setenv("PATH", (":" + programs.string() + ":" + savedPath).c_str(), 1);
    }
    // PATH belongs to the whole process, so it is put back for the tests that run after this one.
    ~DesktopEntryKeyFileTest() override { ::setenv("PATH", savedPath.c_str(), 1); }

    static void writeFile(const fs::path& path, const std::string& text, mode_t mode) {
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
    }

    fs::path writeEntry(const std::string& text) {
        // The counter gives each entry a file of its own, entry1.desktop, entry2.desktop and so
        // on, so no reading can pick up the text of an earlier case.
        const fs::path path = scratch.path() / ("entry" + std::to_string(++entries) + ".desktop");
        writeFile(path, text, 0644);
        return path;
    }

    test::TemporaryDirectory scratch;
    // Initialised before the constructor body runs, so it holds the PATH from before the change.
    std::string savedPath = ::getenv("PATH");
    int entries = 0;
};

TEST_F(DesktopEntryKeyFileTest, ListsWhatGioWouldShowUnderTheSameName) {
    // Ends inside the [Desktop Entry] group, so keys appended to it belong to that group. Cases
    // that need another type, or lack a name or type, spell out the whole entry instead.
    const std::string application = "[Desktop Entry]\nType=Application\nName=Tool\n";
    const std::string absolute = (scratch.path() / "bin").string();
    const std::vector<EntryCase> cases = {
        {"installed program", application + "Exec=installed --new %U\n"},
        {"no Exec at all", application},
        {"program missing", application + "Exec=not-installed %U\n"},
        {"program not executable", application + "Exec=not-executable\n"},
        {"program is a folder", application + "Exec=folder-program\n"},
        {"absolute program", application + "Exec=" + absolute + "/installed\n"},
        {"absolute program missing", application + "Exec=" + absolute + "/gone\n"},
        {"quoted program", application + "Exec=\"installed\" --flag\n"},
        {"Exec that does not parse", application + "Exec=\"installed\n"},
        {"Exec of blanks", application + "Exec=   \n"},
        {"TryExec installed", application + "TryExec=installed\nExec=installed\n"},
        {"TryExec missing", application + "TryExec=not-installed\nExec=installed\n"},
        {"Hidden", application + "Exec=installed\nHidden=true\n"},
        {"NoDisplay", application + "Exec=installed\nNoDisplay=true\n"},
        {"NoDisplay not a boolean", application + "Exec=installed\nNoDisplay=yes\n"},
        {"only on this desktop", application + "Exec=installed\nOnlyShowIn=KDE;X-Quorelle-Test;\n"},
        {"only on another desktop", application + "Exec=installed\nOnlyShowIn=KDE;\n"},
        {"OnlyShowIn empty", application + "Exec=installed\nOnlyShowIn=\n"},
        {"not on this desktop", application + "Exec=installed\nNotShowIn=X-Quorelle-Test;\n"},
        {"not on another desktop", application + "Exec=installed\nNotShowIn=KDE;\n"},
        {"full name", application + "Exec=installed\nX-GNOME-FullName=Tool Suite\n"},
        {"empty full name", application + "Exec=installed\nX-GNOME-FullName=\n"},
        {"no name", "[Desktop Entry]\nType=Application\nExec=installed\n"},
        {"link", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.test/\n"},
        {"no type", "[Desktop Entry]\nName=Tool\nExec=installed\n"},
        {"another group first", "[Other]\nKey=1\n" + application + "Exec=installed\n"},
        {"keys of an action group", application +
                                        "Exec=installed\nActions=a;\n\n[Desktop Action a]\n"
                                        "Name=A\nExec=not-installed\nNoDisplay=true\n"},
        {"not a key file", "this is not a desktop entry\n"},
    };
    // Created after the fixture has changed PATH, so that the programs in the scratch folder can
    // be found.
    const ExecutableSearchPath programs;
    // Guards the loop below: if GIO could not find the scratch programs, it would give none for
    // nearly every case, and the comparison would say little about entries that should be shown.
    ASSERT_EQ(listingByGio(writeEntry(application + "Exec=installed\n")), "Tool")
        << "the reference does not find the test's programs";

    for (const EntryCase& entry : cases) {
        const fs::path file = writeEntry(entry.keys);
        // For "Hidden" both sides must be none; for "full name" both must be "Tool Suite". The
        // label is printed on failure because the file name holds just a number.
        EXPECT_EQ(listingByKeyFile(file, programs), listingByGio(file)) << entry.what;
    }
}

// Anyone can put a file among the desktop entries: a named pipe would hold the reader for ever
// and a huge file fill its memory, so only regular files up to 1 MiB are read, without waiting.
TEST_F(DesktopEntryKeyFileTest, ReadsOnlyRegularFilesOfAtMostOneMebibyteWithoutWaiting) {
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Tool\nExec=installed\n";
    const test::FifoTrap pipe(scratch.path() / "pipe.desktop");
    fs::create_symlink(pipe.path(), scratch.path() / "link-to-pipe.desktop");
    const fs::path largest =
        writeEntry(entry + "#" + std::string(1024 * 1024 - entry.size() - 2, 'x') + "\n");
    const fs::path tooLarge = writeEntry(entry + "#" + std::string(1024 * 1024, 'x') + "\n");
    const ExecutableSearchPath programs;

    EXPECT_EQ(listingByKeyFile(largest, programs), "Tool");
    EXPECT_EQ(listingByKeyFile(tooLarge, programs), std::nullopt);
    EXPECT_EQ(listingByKeyFile(pipe.path(), programs), std::nullopt);
    EXPECT_EQ(listingByKeyFile(scratch.path() / "link-to-pipe.desktop", programs), std::nullopt);
    EXPECT_FALSE(pipe.wasOpened());
}

}  // namespace
}  // namespace quorelle
