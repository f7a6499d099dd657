/*
 * Checks chooseSessionChannels against a table of desktop sessions. Each row gives the facts of
 * one session, namely Wayland or X11, the desktop names, the Wayland globals and three flags, with
 * the channels that must come out. The whole result is compared with ==, so one differing field
 * fails the row. Rows share the lists of globals: sway and Hyprland have the same one and differ
 * in name and one flag.
 */
#include <gmock/gmock.h>

#include "SessionChannels.h"

namespace quorelle {
namespace {

using Channels = SessionChannels;

struct SessionCase {
    const char* name;
    // Filled by position in the table, so the rows depend on the order of the fields in
    // SessionFacts.
    SessionFacts facts;
    SessionChannels expected;
};

const std::vector<std::string> kWlroots = {"zwlr_foreign_toplevel_manager_v1",
                                           "zwlr_data_control_manager_v1", "xdg_activation_v1"};
const std::vector<std::string> kKWin = {"zwlr_data_control_manager_v1", "xdg_activation_v1"};
// Has neither the toplevel nor the data control global, and the GNOME row expects the extension
// and the X11 clipboard instead. That row lists "ubuntu" before "GNOME", so looking at the first
// name alone would miss it.
const std::vector<std::string> kMutter = {"gtk_shell1", "xdg_activation_v1"};
// The weston row gives no desktop name, yet expects the name weston. Its wl_data_device_manager
// alone does not make a clipboard channel.
const std::vector<std::string> kWeston = {"weston_desktop_shell", "wl_data_device_manager"};

class SessionChannelsTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionChannelsTest, ChoosesByWhatTheSessionOffers) {
    EXPECT_EQ(chooseSessionChannels(GetParam().facts), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionChannelsTest,
    ::testing::Values(
        // X11 keeps its adapters whatever the desktop; Plasma's layouts service wins there too.
        SessionCase{"X11 openbox",
                    {false, {"openbox"}, {}, false, false, false},
                    {"X11", Channels::FrontApplication::ewmh, Channels::Clipboard::x11,
                     Channels::Layouts::xkb, Channels::Search::gnomeShortcut, true}},
        SessionCase{"X11 Plasma",
                    {false, {"KDE"}, {}, false, true, true},
                    {"X11", Channels::FrontApplication::ewmh, Channels::Clipboard::x11,
                     Channels::Layouts::plasma, Channels::Search::gnomeShortcut, true}},
        SessionCase{"GNOME Wayland",
                    {true, {"ubuntu", "GNOME"}, kMutter, false, false, false},
                    {"GNOME", Channels::FrontApplication::gnomeExtension, Channels::Clipboard::x11,
                     Channels::Layouts::gnomeExtension, Channels::Search::gnomeShortcut, true}},
        SessionCase{
            "Plasma Wayland",
            {true, {"KDE"}, kKWin, false, true, true},
            {"KDE Plasma", Channels::FrontApplication::kwinScript, Channels::Clipboard::dataControl,
             Channels::Layouts::plasma, Channels::Search::application, true}},
        SessionCase{
            "sway",
            {true, {"sway"}, kWlroots, true, false, false},
            {"sway", Channels::FrontApplication::foreignToplevel, Channels::Clipboard::dataControl,
             Channels::Layouts::sway, Channels::Search::none, false}},
        // Another wlroots compositor: known by its globals, not by its name.
        SessionCase{"Hyprland",
                    {true, {"Hyprland"}, kWlroots, false, false, false},
                    {"Hyprland", Channels::FrontApplication::foreignToplevel,
                     Channels::Clipboard::dataControl, Channels::Layouts::none,
                     Channels::Search::none, true}},
        SessionCase{"weston",
                    {true, {}, kWeston, false, false, false},
                    {"weston", Channels::FrontApplication::none, Channels::Clipboard::none,
                     Channels::Layouts::none, Channels::Search::none, false}}),
    [](const ::testing::TestParamInfo<SessionCase>& session) {
        // GoogleTest allows only letters, digits and underscores in these names and wants each one
        // once, so "GNOME Wayland" becomes GNOMEWayland.
        std::string name = session.param.name;
        std::erase(name, ' ');
        return name;
    });

}  // namespace
}  // namespace quorelle
