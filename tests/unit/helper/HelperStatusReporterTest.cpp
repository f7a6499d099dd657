/*
 * Runs a reporter against a fake device access and a temporary folder, then decodes the file it
 * wrote. A test sets the fake's fields, calls report() and compares the file with them; later
 * changes go in through access.change(), which can lead to the access callback and a new file. The
 * cases cover when the file is replaced, how long the watch stays on, which changes reach the
 * callback and what a failed write leaves behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "quorelle/helper/HelperStatusReporter.h"
#include "support/FakeDeviceAccess.h"
#include "support/ReadFile.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

class HelperStatusReporterTest : public testing::Test {
  protected:
    std::optional<HelperStatus> fileStatus() const {
        return decodeHelperStatus(test::readFile(statusFile));
    }
    // The inode changes with every atomic replacement, so it tells whether the file was written.
    ino_t inode() const {
        struct stat info {};
        return ::stat(statusFile.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    test::TemporaryDirectory folder;
    fs::path statusFile = folder.path() / "helper-status.json";
    test::FakeDeviceAccess access;
    test::RecordingLogger logger;
    // Stays last: it is built from the members above, and reverse destruction order ends it before
    // the fake, the logger and the folder.
    HelperStatusReporter reporter{statusFile, 4242, access, logger};
};

TEST_F(HelperStatusReporterTest, WritesWhatItFoundAndRewritesOnlyOnChange) {
    access.virtualKeyboard = VirtualKeyboardAccess::missing;
    reporter.report("Monitoring 1 trackpad");
    // The corner tap filter is left out here, so it is compared at its default.
    EXPECT_EQ(fileStatus(), (HelperStatus{4242, "Monitoring 1 trackpad", TouchpadAccess::readable,
                                          VirtualKeyboardAccess::missing}));

    const ino_t first = inode();
    reporter.report("Monitoring 1 trackpad");
    EXPECT_EQ(inode(), first);

    reporter.report("Stopped");
    EXPECT_NE(inode(), first);
    EXPECT_EQ(fileStatus()->monitorStatus, "Stopped");
}

TEST_F(HelperStatusReporterTest, WatchesOnlyWhileSomethingIsOutOfReach) {
    reporter.report("Monitoring 1 trackpad");
    EXPECT_FALSE(access.isWatching());

    access.touchpad = TouchpadAccess::notReadable;
    reporter.report("No trackpad could be started");
    EXPECT_TRUE(access.isWatching());

    std::vector<std::pair<HelperStatus, HelperStatus>> changes;
    // Set after both reports, so the list can hold only what the watch brings.
    reporter.setOnAccessChanged([&](const HelperStatus& before, const HelperStatus& now) {
        changes.emplace_back(before, now);
    });
    access.change(TouchpadAccess::readable, VirtualKeyboardAccess::ready);

    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].first.touchpad, TouchpadAccess::notReadable);
    EXPECT_EQ(changes[0].second.touchpad, TouchpadAccess::readable);
    EXPECT_EQ(fileStatus()->touchpad, TouchpadAccess::readable);
    // An access change rewrites the file but keeps the text of the last report.
    EXPECT_EQ(fileStatus()->monitorStatus, "No trackpad could be started");
    EXPECT_FALSE(access.isWatching());
}

// An attribute change that grants nothing (the owner touched, another user's ACL) is no change.
TEST_F(HelperStatusReporterTest, NoticeWithoutAccessChangeIsIgnored) {
    access.virtualKeyboard = VirtualKeyboardAccess::notWritable;
    reporter.report("Monitoring 1 trackpad");
    int changes = 0;
    reporter.setOnAccessChanged([&](const HelperStatus&, const HelperStatus&) { ++changes; });

    // Both values equal those of the last report, so there is nothing to tell, and the keyboard
    // that is still not writable keeps the watch on.
    access.change(TouchpadAccess::readable, VirtualKeyboardAccess::notWritable);

    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(access.isWatching());
}

// The helper answers the keyboard's access by wanting the corner tap filter at once; if the
// touchpad's permission arrives meanwhile, that is still a change of its own, for the watch to
// report (the monitor starts on it), not one the filter's report takes in silently.
TEST_F(HelperStatusReporterTest, FilterReportedWithinAnAccessChangeLeavesTheNextChangeToTheWatch) {
    access.touchpad = TouchpadAccess::notReadable;
    access.virtualKeyboard = VirtualKeyboardAccess::notWritable;
    reporter.report("No multitouch devices found");
    std::vector<HelperStatus> changes;
    reporter.setOnAccessChanged([&](const HelperStatus&, const HelperStatus& now) {
        changes.push_back(now);
        // The permission arrives before the filter's report, which therefore runs while the fake
        // already says readable.
        access.touchpad = TouchpadAccess::readable;
        reporter.reportCornerTapFilterWanted(true);
    });

    access.change(TouchpadAccess::notReadable, VirtualKeyboardAccess::ready);
    // The filter's report wrote its own state beside the touchpad state already known. Had it
    // taken in readable here, the next notice would find no difference and the callback would miss
    // it.
    EXPECT_EQ(fileStatus()->touchpad, TouchpadAccess::notReadable);
    EXPECT_EQ(fileStatus()->cornerTapFilter, CornerTapFilterState::on);
    ASSERT_TRUE(access.isWatching());

    // The fake has held these values since the callback ran; they count as a change because the
    // last status written still says notReadable.
    access.change(TouchpadAccess::readable, VirtualKeyboardAccess::ready);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[1].touchpad, TouchpadAccess::readable);
    EXPECT_EQ(fileStatus()->touchpad, TouchpadAccess::readable);
}

TEST_F(HelperStatusReporterTest, UnwritableFolderIsLoggedAndRetriedNextTime) {
    HelperStatusReporter lost(folder.path() / "missing" / "helper-status.json", 1, access, logger);
    lost.report("Stopped");
    EXPECT_FALSE(lost.lastStatus());
    ASSERT_EQ(logger.messages().size(), 1U);
    // A result of 0 from rfind with position 0 means the message starts with this text; the rest
    // is left open.
    EXPECT_EQ(logger.messages()[0].rfind("Could not write the helper status: ", 0), 0U);

    fs::create_directories(folder.path() / "missing");
    // Same text as the failed report, yet it must be written: a status that never reached the file
    // may not count as unchanged.
    lost.report("Stopped");
    EXPECT_TRUE(lost.lastStatus());
}

}  // namespace
}  // namespace quorelle
