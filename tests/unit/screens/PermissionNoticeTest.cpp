#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quorelle/screens/PermissionFix.h"
#include "quorelle/screens/PermissionNotice.h"

namespace quorelle {
namespace {

using testing::HasSubstr;
using testing::Not;

// Only the beginning of the text is expected, so the rest of a notice can be reworded without
// touching the table.
struct NoticeCase {
    TouchpadAccess touchpad;
    VirtualKeyboardAccess keyboard;
    const char* expectedStart;  // none: no line
    bool offersFix;
};

// The touchpad comes first: without it no action runs at all.
TEST(PermissionNoticeTest, WorstProblemFirst) {
    // The third row has two problems at once. The missing touchpad wins, and no repair is offered,
    // although the unwritable keyboard alone would offer one, as the last row shows.
    const NoticeCase cases[] = {
        {TouchpadAccess::readable, VirtualKeyboardAccess::ready, nullptr, false},
        {TouchpadAccess::notReadable, VirtualKeyboardAccess::missing,
         "Quorelle is not allowed to read your touchpad", true},
        {TouchpadAccess::notFound, VirtualKeyboardAccess::notWritable, "No touchpad found", false},
        {TouchpadAccess::readable, VirtualKeyboardAccess::missing,
         "Quorelle cannot press keys because /dev/uinput is missing", true},
        {TouchpadAccess::readable, VirtualKeyboardAccess::notWritable,
         "Quorelle is not allowed to press keys through /dev/uinput", true},
    };
    for (const NoticeCase& example : cases) {
        const auto notice =
            permissionNoticeFor({1, "Monitoring", example.touchpad, example.keyboard});
        if (example.expectedStart == nullptr) {
            EXPECT_FALSE(notice);
            // No notice is the right result here, and there is nothing to dereference below.
            continue;
        }
        ASSERT_TRUE(notice) << example.expectedStart;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; a match further in gives npos.
        EXPECT_EQ(notice->text.rfind(example.expectedStart, 0), 0U) << notice->text;
        EXPECT_EQ(notice->offersFix, example.offersFix) << notice->text;
    }
}

// The keyboard's line names what stops working in the picker's own words, and only that.
TEST(PermissionNoticeTest, KeyboardLineNamesTheActionsThatPressKeys) {
    const auto notice =
        permissionNoticeFor({1, "", TouchpadAccess::readable, VirtualKeyboardAccess::notWritable});
    ASSERT_TRUE(notice);
    for (const char* affected : {"Show App Switcher", "Media", "Text Snippet", "Search"}) {
        EXPECT_THAT(notice->text, HasSubstr(affected));
    }
    for (const char* unaffected : {"Open App", "Open URL", "Switch Apps", "Change Language"}) {
        EXPECT_THAT(notice->text, Not(HasSubstr(unaffected)));
    }
}

// The same device keeps the gestures' taps from clicking; the line says so when the helper
// wants it to.
TEST(PermissionNoticeTest, KeyboardLineSaysWhenCornerGesturesClickToo) {
    for (const VirtualKeyboardAccess keyboard :
         {VirtualKeyboardAccess::missing, VirtualKeyboardAccess::notWritable}) {
        HelperStatus status{1, "", TouchpadAccess::readable, keyboard};
        EXPECT_THAT(permissionNoticeFor(status)->text, Not(HasSubstr("click")));

        status.cornerTapFilter = CornerTapFilterState::unavailable;
        EXPECT_THAT(permissionNoticeFor(status)->text,
                    testing::EndsWith("Corner gestures also click where the pointer is."));
    }
}

// Both conditions count: the first argument must be true and the second false. Either one alone
// being wrong rules the tool out.
TEST(PermissionFixTest, OnlyAnInstalledApplicationRunsTheTool) {
    EXPECT_TRUE(PermissionFix::runsInstalledTool(true, false));
    EXPECT_FALSE(PermissionFix::runsInstalledTool(true, true));
    EXPECT_FALSE(PermissionFix::runsInstalledTool(false, false));
}

TEST(PermissionFixTest, CommandsTakeTheRulePathAsOneWord) {
    // The path contains a space and an apostrophe. Single quotes cover the space; the apostrophe
    // closes the quotes, is written escaped, and opens them again, so the shell still sees one
    // word.
    const std::string commands = PermissionFix::manualCommands("/src/it's here/70-quorelle.rules");
    EXPECT_THAT(commands, HasSubstr("sudo install -m 644 '/src/it'\\''s here/70-quorelle.rules' "
                                    "/etc/udev/rules.d/70-quorelle.rules\n"));
    EXPECT_THAT(commands, HasSubstr("sudo modprobe uinput\n"));
    EXPECT_THAT(commands, HasSubstr("echo uinput | sudo tee /etc/modules-load.d/quorelle.conf\n"));
    EXPECT_THAT(commands, HasSubstr("sudo udevadm control --reload\n"));
    EXPECT_THAT(commands, HasSubstr("sudo udevadm trigger --action=change "
                                    "--subsystem-match=input --subsystem-match=misc\n"));
}

TEST(PermissionFixTest, OutcomeSaysWhyNothingChanged) {
    // Status 0 with no error text is success and gives no message.
    EXPECT_EQ(PermissionFix::outcomeMessage(0, ""), std::nullopt);
    EXPECT_THAT(*PermissionFix::outcomeMessage(126, ""), HasSubstr("cancelled"));
    EXPECT_THAT(*PermissionFix::outcomeMessage(127, ""), HasSubstr("administrator"));
    EXPECT_THAT(*PermissionFix::outcomeMessage(1, ""), HasSubstr("exit status 1"));
    // A start error is reported although the status is 0, so the status alone does not decide
    // success.
    EXPECT_THAT(*PermissionFix::outcomeMessage(0, "No such file or directory"),
                HasSubstr("could not start: No such file or directory"));
}

}  // namespace
}  // namespace quorelle
