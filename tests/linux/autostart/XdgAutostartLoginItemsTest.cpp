#include <gtest/gtest.h>

#include <fstream>

#include "XdgAutostartLoginItems.h"
#include "support/ReadFile.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using test::readFile;

namespace fs = std::filesystem;

class XdgAutostartLoginItemsTest : public testing::Test {
  protected:
    void writeEntry(const std::string& contents) {
        fs::create_directories(entry.parent_path());
        std::ofstream(entry) << contents;
    }

    test::TemporaryDirectory home;
    fs::path entry = home.path() / "autostart" / "quorelle.desktop";
};

TEST_F(XdgAutostartLoginItemsTest, EntryLivesInTheUsersAutostartFolder) {
    EXPECT_EQ(XdgAutostartLoginItems::entryPath("/x/config", "/home/u"),
              "/x/config/autostart/quorelle.desktop");
    EXPECT_EQ(XdgAutostartLoginItems::entryPath(std::nullopt, "/home/u"),
              "/home/u/.config/autostart/quorelle.desktop");
    EXPECT_EQ(XdgAutostartLoginItems::entryPath("relative", "/home/u"),
              "/home/u/.config/autostart/quorelle.desktop");
    EXPECT_EQ(XdgAutostartLoginItems::entryPath(std::nullopt, std::nullopt), std::nullopt);
}

TEST_F(XdgAutostartLoginItemsTest, RegisteringWritesAnEntryThatStartsTheApplicationAsLoginItem) {
    XdgAutostartLoginItems items(entry, "/opt/My Apps/quorelle");
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);

    EXPECT_EQ(items.registerApplication(), std::nullopt);

    EXPECT_EQ(items.status(), LoginItemStatus::enabled);
    EXPECT_EQ(readFile(entry),
              "[Desktop Entry]\nType=Application\nName=Quorelle\nIcon=app.quorelle.Quorelle\n"
              "Exec=\"/opt/My Apps/quorelle\" --login-item\n");
}

TEST_F(XdgAutostartLoginItemsTest, ExecLineEscapesWhatTheDesktopWouldInterpret) {
    XdgAutostartLoginItems items(entry, R"(/opt/a"b\c$d%e/quorelle)");

    ASSERT_EQ(items.registerApplication(), std::nullopt);

    EXPECT_NE(readFile(entry).find(R"(Exec="/opt/a\\"b\\\\c\\$d%%e/quorelle" --login-item)"),
              std::string::npos)
        << readFile(entry);
}

TEST_F(XdgAutostartLoginItemsTest, HiddenEntryCountsAsNotRegistered) {
    XdgAutostartLoginItems items(entry, "/usr/bin/quorelle");
    const std::pair<const char*, LoginItemStatus> cases[] = {
        {"[Desktop Entry]\nExec=quorelle\nHidden=true\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nHidden = true\r\n", LoginItemStatus::notRegistered},
        {"[Desktop Entry]\nHidden=false\n", LoginItemStatus::enabled},
        {"[Desktop Entry]\nExec=quorelle\n[Desktop Action x]\nHidden=true\n",
         LoginItemStatus::enabled},
    };
    for (const auto& [contents, expected] : cases) {
        SCOPED_TRACE(contents);
        writeEntry(contents);
        EXPECT_EQ(items.status(), expected);
    }
}

TEST_F(XdgAutostartLoginItemsTest, UnregisteringRemovesTheEntry) {
    XdgAutostartLoginItems items(entry, "/usr/bin/quorelle");
    ASSERT_EQ(items.registerApplication(), std::nullopt);

    EXPECT_EQ(items.unregisterApplication(), std::nullopt);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);
    EXPECT_EQ(items.unregisterApplication(), std::nullopt);
}

}  // namespace
}  // namespace quorelle
