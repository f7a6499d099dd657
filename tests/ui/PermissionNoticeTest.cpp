/*
 * Checks how the main window reports missing device permissions and how the repair of them is
 * started and told. The window tests push a helper status into the model and read back the banner,
 * its button and what the fixture recorded. The fixer tests start no process: a launch callback
 * notes the command line and keeps the completion callback, so each test decides when and how the
 * run ends. What the fixer shows is then found among the children of a parent widget the fixture
 * owns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <fstream>

#include "ActionPickerFixture.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "MessageSheet.h"
#include "NoticeBanner.h"
#include "PermissionCommandsDialog.h"
#include "PermissionFixer.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/screens/MainWindowModel.h"
#include "support/FakeWorkspace.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The first two values are the same in each status, so two statuses differ only in touchpad and
// keyboard access.
HelperStatus statusWith(TouchpadAccess touchpad, VirtualKeyboardAccess keyboard) {
    return {4242, "Monitoring 1 multitouch device", touchpad, keyboard};
}

class PermissionNoticeWindowTest : public testing::Test, protected test::MainWindowFixture {
  protected:
    // EXPECT_TRUE rather than ASSERT_TRUE, because a fatal assertion returns from its function and
    // a constructor cannot hold one.
    PermissionNoticeWindowTest() { EXPECT_TRUE(show()); }

    // The object name is needed because the window has another NoticeBanner, "gesturesOffNotice".
    NoticeBanner& notice() {
        return *window.findChild<NoticeBanner*>(QStringLiteral("permissionNotice"));
    }
};

TEST_F(PermissionNoticeWindowTest, LineComesAndGoesWithTheHelpersWord) {
    EXPECT_FALSE(notice().isVisible()) << "no helper has said anything yet";

    window.model().setHelperStatus(
        statusWith(TouchpadAccess::notReadable, VirtualKeyboardAccess::ready));
    EXPECT_TRUE(notice().isVisible());
    EXPECT_THAT(notice().text().toStdString(), HasSubstr("not allowed to read your touchpad"));
    ASSERT_TRUE(notice().actionButton().isVisible());
    EXPECT_EQ(notice().actionButton().text(), QStringLiteral("Fix…"));

    // The click is only counted by the fixture; the status that follows plays the part of a repair
    // that worked.
    QTest::mouseClick(&notice().actionButton(), Qt::LeftButton);
    EXPECT_EQ(desktop.permissionFixes, 1);

    window.model().setHelperStatus(
        statusWith(TouchpadAccess::readable, VirtualKeyboardAccess::ready));
    EXPECT_FALSE(notice().isVisible());
}

// Nothing can be granted for a touchpad that is not there, and a helper that went away says
// nothing more.
TEST_F(PermissionNoticeWindowTest, MissingTouchpadHasNoFixAndAGoneHelperNoLine) {
    // The keyboard is missing as well, yet the touchpad decides the text and no button is offered.
    window.model().setHelperStatus(
        statusWith(TouchpadAccess::notFound, VirtualKeyboardAccess::missing));
    EXPECT_TRUE(notice().isVisible());
    EXPECT_THAT(notice().text().toStdString(), HasSubstr("No touchpad found"));
    EXPECT_FALSE(notice().actionButton().isVisible());

    window.model().setHelperStatus(std::nullopt);
    EXPECT_FALSE(notice().isVisible());
}

// Switched off, nothing the helper says about its devices matters: the window says that the
// gestures are off instead, and its button switches them on, saved at once.
TEST_F(PermissionNoticeWindowTest, GesturesSwitchedOffAreSaidWithTheWayToSwitchThemOn) {
    // Gives the permission notice something to say first, so that its absence below comes from the
    // switch and not from a lack of trouble.
    window.model().setHelperStatus(
        statusWith(TouchpadAccess::notFound, VirtualKeyboardAccess::ready));
    AppConfiguration off = store.configuration();
    off.isEnabled = false;
    store.setConfiguration(off);

    NoticeBanner& gesturesOff =
        *window.findChild<NoticeBanner*>(QStringLiteral("gesturesOffNotice"));
    EXPECT_FALSE(notice().isVisible());
    ASSERT_TRUE(gesturesOff.isVisible());
    EXPECT_EQ(gesturesOff.text(),
              QStringLiteral("Corner gestures are switched off, so corner taps do nothing."));
    EXPECT_EQ(gesturesOff.actionButton().text(), QStringLiteral("Switch On"));

    QTest::mouseClick(&gesturesOff.actionButton(), Qt::LeftButton);
    // A second store on the same file reads what reached the disk, not what the first one holds in
    // memory.
    EXPECT_TRUE(ConfigurationStore(store.fileURL()).configuration().isEnabled);
    EXPECT_THAT(desktop.analyticsEvents,
                testing::Contains(AnalyticsEvents::cornerShortcutsEnabledChanged(true)));
    EXPECT_FALSE(gesturesOff.isVisible());
    // No new status was sent, so this text comes from the one given at the start.
    EXPECT_THAT(notice().text().toStdString(), HasSubstr("No touchpad found"));
}

class PermissionFixerTest : public testing::Test {
  protected:
    PermissionFixerTest() { std::ofstream(tool) << "#!/bin/sh\n"; }

    // Replaces the fixer of an earlier call, so a reference from that call must not be used again.
    // The launched list is not cleared and keeps growing across calls.
    PermissionFixer& makeFixer(bool runsFromBuildTree, std::filesystem::path grantAccessTool) {
        current = std::make_unique<PermissionFixer>(
            PermissionFixer::Settings{std::move(grantAccessTool), runsFromBuildTree,
                                      "/src/quorelle/platform/linux/udev/70-quorelle.rules",
                                      home.path() / "permissions.html"},
            [this](const QString& program, const QStringList& arguments,
                   PermissionFixer::Finished finished) {
                launched.push_back(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
                // Until a test calls this, the run counts as unfinished and isRunning() stays
                // true.
                pending = std::move(finished);
            },
            workspace, &parent);
        return *current;
    }

    MessageSheet* outcome() {
        return parent.findChild<MessageSheet*>(QStringLiteral("permissionFixOutcome"));
    }

    // Order matters here: the tool path is built from home, and the fixer, declared after the
    // parent and the workspace it is given, is destroyed before them.
    test::TemporaryDirectory home;
    std::filesystem::path tool = home.path() / "quorelle-grant-access";
    QWidget parent;
    test::FakeWorkspace workspace;
    std::unique_ptr<PermissionFixer> current;
    std::vector<QString> launched;
    PermissionFixer::Finished pending;
};

TEST_F(PermissionFixerTest, InstalledToolRunsThroughPolkitOnceAtATime) {
    PermissionFixer& fixer = makeFixer(false, tool);

    fixer.fix();
    // Asked again while the first run is pending, the fixer launches nothing, so the list below
    // has one entry.
    fixer.fix();

    EXPECT_THAT(launched,
                ElementsAre(QStringLiteral("pkexec ") + QString::fromStdString(tool.string())));
    EXPECT_TRUE(fixer.isRunning());
    pending(0, QString());
    EXPECT_FALSE(fixer.isRunning());
    EXPECT_EQ(outcome(), nullptr) << "success shows in the line going away";
    EXPECT_EQ(parent.findChild<PermissionCommandsDialog*>(), nullptr);
}

TEST_F(PermissionFixerTest, CancelAndFailureAreToldPlainly) {
    struct Case {
        int exitStatus;
        QString startError;
        const char* expected;
    };
    // 126 and 127 are pkexec's own statuses for a dismissed and a refused authorisation. In the
    // last case nothing ran, so the message is built from the start error.
    const Case cases[] = {
        {126, QString(), "The fix was cancelled. Nothing was changed."},
        {127, QString(), "The fix needs an administrator's password. Nothing was changed."},
        {-1, QStringLiteral("No such file or directory"),
         "The fix could not start: No such file or directory"},
    };
    // One fixer serves all cases, which also shows that a failed run leaves it ready for the next.
    PermissionFixer& fixer = makeFixer(false, tool);
    for (const Case& example : cases) {
        fixer.fix();
        pending(example.exitStatus, example.startError);
        MessageSheet* box = outcome();
        ASSERT_NE(box, nullptr) << example.expected;
        EXPECT_EQ(box->text().toStdString(), example.expected);
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(fixer.isRunning());
        // Removes the sheet from the parent, or the next outcome() could find this one again.
        delete box;
    }
}

// From the build tree there is no installed tool to trust, even when one sits at the path.
TEST_F(PermissionFixerTest, BuildTreeOrMissingToolShowsTheCommandsInstead) {
    // Each pair has one reason to refuse: the first has an existing tool but runs from the build
    // tree, the second is installed but its path is empty of any file.
    for (const auto& [fromBuildTree, path] :
         {std::pair{true, tool}, std::pair{false, home.path() / "missing"}}) {
        makeFixer(fromBuildTree, path).fix();

        EXPECT_THAT(launched, IsEmpty());
        auto* dialog = parent.findChild<PermissionCommandsDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_THAT(dialog->commands().toStdString(),
                    HasSubstr("sudo install -m 644 "
                              "'/src/quorelle/platform/linux/udev/70-quorelle.rules' "
                              "/etc/udev/rules.d/70-quorelle.rules\nsudo modprobe uinput\n"));
        delete dialog;
    }
}

}  // namespace
}  // namespace quorelle
