/*
 * Checks that GnomeSearchHotKeys reads GNOME Shell's overview keybinding as the search shortcut.
 * Most tests write accelerators through GSettings and read them back in this process. Those that
 * depend on which schemas are installed start a probe program with its own environment and compare
 * its output.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GnomeSearchHotKeys.h"
#include "SystemShortcutPrinter.h"
#include "quorelle/actions/SystemShortcut.h"
#include "quorelle/ports/KeyEventPoster.h"
#include "support/ProcessRunner.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

constexpr const char* kSchemaId = "org.gnome.shell.keybindings";
constexpr const char* kKey = "toggle-overview";

// Picks the search entry out of the hot keys; empty if there is no usable one.
std::optional<SystemShortcut> searchShortcut(const PreferenceValue& hotKeys) {
    return systemShortcut(hotKeys, kShowSearchHotKeyIdentifier);
}

// GNOME Shell's keybindings from the fixture schema, in a settings backend of this process's
// memory; every test starts from the schema's default.
class ShellKeybindings : public ::testing::Test {
  protected:
    // The memory backend outlives the fixture, so a value set by an earlier test would otherwise
    // still be there.
    void SetUp() override { g_settings_reset(settings_, kKey); }
    void TearDown() override { g_object_unref(settings_); }

    void setAccelerators(const std::vector<const char*>& accelerators) {
        std::vector<const char*> values = accelerators;
        // GSettings expects a null-terminated array. An empty list becomes just the terminator,
        // which stores an empty setting.
        values.push_back(nullptr);
        ASSERT_TRUE(g_settings_set_strv(settings_, kKey, values.data()));
    }

  private:
    // g_settings_new aborts the process if the schema is not installed, so these tests can only
    // run where the fixture schema is found.
    GSettings* settings_ = g_settings_new(kSchemaId);
};

TEST_F(ShellKeybindings, DefaultSuperSIsTheCommandSShortcut) {
    EXPECT_EQ(searchShortcut(GnomeSearchHotKeys().read()), (SystemShortcut{1, kCommandFlag}));
}

// On Plasma the search is KRunner's, even with GNOME's schemas installed beside it.
TEST_F(ShellKeybindings, PlasmaSessionsHaveNoGnomeSearchShortcut) {
    // The variable is a colon-separated list, so KDE has to be recognized behind another entry as
    // well.
    const struct {
        const char* desktops;
        bool hasShortcut;
    } cases[] = {{"KDE", false}, {"ubuntu:KDE", false}, {"GNOME", true}, {"ubuntu:GNOME", true}};
    const char* previous = g_getenv("XDG_CURRENT_DESKTOP");
    // Copied because the pointer from g_getenv may become invalid once the loop sets the variable.
    const std::optional<std::string> saved =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    for (const auto& c : cases) {
        g_setenv("XDG_CURRENT_DESKTOP", c.desktops, TRUE);
        // An EXPECT lets the loop go on after a failure, so the variable is still restored for the
        // tests that follow.
        EXPECT_EQ(searchShortcut(GnomeSearchHotKeys().read()).has_value(), c.hasShortcut)
            << c.desktops;
    }
    if (saved) {
        g_setenv("XDG_CURRENT_DESKTOP", saved->c_str(), TRUE);
    } else {
        // A variable that was not set before is removed again, not left behind as an empty one.
        g_unsetenv("XDG_CURRENT_DESKTOP");
    }
}

TEST_F(ShellKeybindings, EachReadSeesTheCurrentSetting) {
    // One reader is used for both reads, so a value remembered from the first would show up as a
    // failure.
    GnomeSearchHotKeys hotKeys;
    ASSERT_TRUE(searchShortcut(hotKeys.read()).has_value());
    setAccelerators({"<Alt>F1"});
    EXPECT_EQ(searchShortcut(hotKeys.read()), (SystemShortcut{122, kOptionFlag}));
}

struct SettingCase {
    const char* name;
    std::vector<const char*> accelerators;
    std::optional<SystemShortcut> expected;
};

// WithParamInterface adds the parameter to the existing fixture, which is already a Test.
class ShellKeybindingsSetting : public ShellKeybindings,
                                public ::testing::WithParamInterface<SettingCase> {};

// A set schema is always present: without a usable accelerator the entry reads as no shortcut.
TEST_P(ShellKeybindingsSetting, FirstUsableAcceleratorIsTheShortcut) {
    setAccelerators(GetParam().accelerators);
    const PreferenceValue hotKeys = GnomeSearchHotKeys().read();
    EXPECT_FALSE(hotKeys.isAbsent());
    EXPECT_EQ(searchShortcut(hotKeys), GetParam().expected);
}

// In the skipping row, Hyper is an unknown modifier and Super-V is refused because it would paste,
// so the third accelerator wins: Return, key code 36, with Shift and Command. "<Super>a" gives key
// code 0, which is a valid key and must not be taken for a missing one.
INSTANTIATE_TEST_SUITE_P(
    Settings, ShellKeybindingsSetting,
    ::testing::Values(
        SettingCase{"OneAccelerator",
                    {"<Primary><Alt>space"},
                    SystemShortcut{49, kControlFlag | kOptionFlag}},
        SettingCase{"FirstOfSeveral", {"<Super>a", "<Super>s"}, SystemShortcut{0, kCommandFlag}},
        SettingCase{"UnusableOnesSkipped",
                    {"<Hyper>x", "<Super>v", "<Shift><Super>Return"},
                    SystemShortcut{36, kShiftFlag | kCommandFlag}},
        SettingCase{"Cleared", {}, std::nullopt},
        SettingCase{"Disabled", {"disabled"}, std::nullopt},
        SettingCase{"NoneUsable", {"<Super>Tab", "Page_Up"}, std::nullopt}),
    [](const ::testing::TestParamInfo<SettingCase>& param) { return param.param.name; });

struct EnvironmentCase {
    const char* name;
    // Empty: no schema folder besides the (empty) system ones.
    std::string schemaFolder;
    // What the probe prints: key code and flags separated by a space, or "absent", each with a
    // newline.
    std::string expectedOutput;
};

class SearchHotKeyEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

// GSettings settles its schemas once per process, so each environment needs a process of its
// own. Looking up a missing schema or key must not abort it.
TEST_P(SearchHotKeyEnvironment, ReadsWhatTheInstalledSchemasOffer) {
    // Both data variables point to this empty folder, so schemas installed on the machine cannot
    // influence the result.
    const test::TemporaryDirectory emptyDataFolder;
    const std::string dataFolder = emptyDataFolder.path().string();
    // With -i, env starts from an empty environment. The assignments must stand before the
    // program, which is why the probe is added last.
    std::vector<std::string> arguments{"-i", "GSETTINGS_BACKEND=memory",
                                       "XDG_DATA_DIRS=" + dataFolder,
                                       "XDG_DATA_HOME=" + dataFolder};
    if (!GetParam().schemaFolder.empty()) {
        arguments.push_back("GSETTINGS_SCHEMA_DIR=" + GetParam().schemaFolder);
    }
    arguments.push_back(QUORELLE_SEARCH_HOT_KEY_PROBE);
    const test::ProcessResult result = test::runProcess("/usr/bin/env", arguments);
    // An abort on a missing schema or key would end the probe with another exit code.
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, GetParam().expectedOutput) << result.standardError;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, SearchHotKeyEnvironment,
    ::testing::Values(
        EnvironmentCase{"GnomeShell", QUORELLE_SHELL_SCHEMAS,
                        std::to_string(1) + " " + std::to_string(kCommandFlag) + "\n"},
        EnvironmentCase{"NoSchemasAtAll", "", "absent\n"},
        EnvironmentCase{"OtherDesktop", QUORELLE_OTHER_DESKTOP_SCHEMAS, "absent\n"},
        EnvironmentCase{"ShellWithoutOverviewKey", QUORELLE_SHELL_WITHOUT_KEY_SCHEMAS, "absent\n"}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quorelle
