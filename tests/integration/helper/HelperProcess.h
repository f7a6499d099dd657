#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorelle::test {

// Calls `condition` until it holds or `timeout` has passed; true when it held. For waiting on
// other processes, whose progress the test cannot drive.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Whether the process `pid` holds the flock on `file`, as the kernel lists it in /proc/locks:
// asking by taking the lock would take it from a program that is just about to.
bool holdsFlock(pid_t pid, const std::filesystem::path& file);

// A program running in the background with an environment of the test's choosing and its
// standard error written to a file. Killed when the object goes away.
class HelperProcess {
  public:
    HelperProcess(const std::string& program, const std::vector<std::string>& environment,
                  std::filesystem::path standardErrorFile);
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;
    ~HelperProcess();

    pid_t pid() const { return pid_; }
    bool isRunning();
    // The exit status once the process has ended by itself within `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::string standardError() const;

  private:
    std::filesystem::path standardErrorFile_;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

}  // namespace quorelle::test
