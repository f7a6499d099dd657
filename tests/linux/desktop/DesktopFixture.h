#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorelle::test {

// The tree of desktop entries the test program's environment points at: the XDG data folders
// "system" (least important), "vendor" and "user" (most important), the configuration folder
// "config" with the desktop's default applications, and "bin" on the PATH.
std::filesystem::path desktopFixture();

// Sets the environment GIO reads for the fixture, with the home and the launch records in a
// new folder below `scratch`. Must run before anything in the process uses GIO.
void pointDesktopAtFixture(const std::filesystem::path& scratch);

// What `record-arguments NAME ARGUMENT...` wrote when an entry launched it.
struct LaunchRecord {
    pid_t processIdentifier = 0;
    // DESKTOP_STARTUP_ID and XDG_ACTIVATION_TOKEN as the program found them; empty when unset.
    std::string startupIdentifier;
    std::string activationToken;
    std::vector<std::string> arguments;
};

void clearLaunchRecords();
// None when the entry has not been launched within a few seconds.
std::optional<LaunchRecord> waitForLaunchRecord(const std::string& name);

// Waits for a process to end; false when it is left behind as an unreaped child of this one,
// or is still running after a few seconds.
bool endsWithoutZombie(pid_t processIdentifier);

}  // namespace quorelle::test
