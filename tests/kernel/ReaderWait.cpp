#include "ReaderWait.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

namespace quorelle::kerneltest {

namespace {

// The /proc/PID/fd entries of other processes that have `node` open.
std::set<std::filesystem::path> openersOf(const std::filesystem::path& node) {
    const std::string self = std::to_string(getpid());
    std::set<std::filesystem::path> openers;
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = process.path().filename();
        if (pid == self || pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code fdError;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", fdError)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(fd.path(), linkError) == node) {
                openers.insert(fd.path());
            }
        }
    }
    return openers;
}

}  // namespace

// Waits until another process keeps the touchpad open. The multitouch library opens a pad
// twice: briefly to describe it, then for its reader; what is seen in two looks 200 ms apart
// is the reader.
void waitForReader(const std::string& node) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::set<std::filesystem::path> seen;
    while (true) {
        const auto openers = openersOf(node);
        if (std::ranges::any_of(openers, [&](const auto& fd) { return seen.contains(fd); })) {
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("nobody opened " + node);
        }
        seen = openers;
        std::this_thread::sleep_for(200ms);
    }
}

}  // namespace quorelle::kerneltest
