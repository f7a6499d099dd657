/*
 * Checks what the logger does when no journal socket exists at its path: two categories share one
 * logger, and each message has to arrive on standard error as "category: message", without
 * "Quorelle" or "quorelle-helper" in the line.
 */
#include <gtest/gtest.h>

#include "JournalLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

TEST(JournalLogger, WithoutAJournalWritesCategoryAndMessageToStandardError) {
    test::TemporaryDirectory folder;
    JournalLogger logger("quorelle-helper", folder.path() / "journal" / "socket");
    const CategoryLogger helper(logger, "Quorelle", "Helper");
    const CategoryLogger monitor(logger, "Quorelle", "TrackpadMonitor");

    ::testing::internal::CaptureStderr();
    helper.info("Helper started");
    monitor.error("No multitouch device found: 0 devices");
    const std::string written = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(written,
              "Helper: Helper started\n"
              "TrackpadMonitor: No multitouch device found: 0 devices\n");
}

}  // namespace
}  // namespace quorelle
