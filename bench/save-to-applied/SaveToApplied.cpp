// Save → applied: starts a helper in a data folder of its own, then saves changes to the
// configuration as the application does (ConfigurationStore, atomic replacement) and times
// each from the save's return until the helper reads the new document, seen as the kernel's
// close-without-write event of that read. Decoding and applying it follow at once (a load
// takes about 0.05 ms, see ConfigurationBench); the helper's second read for the decoding
// cannot be told apart, since the kernel merges two identical events in a row.
//
//   quorelle-save-to-applied HELPER [SAVES]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/HelperLock.h"
#include "quorelle/config/SharedPaths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kReadTimeoutMilliseconds = 5000;

pid_t startHelper(const std::string& helper, const fs::path& root) {
    std::vector<std::string> variables{
        "HOME=" + root.string(),
        "XDG_DATA_HOME=" + (root / "data").string(),
        "XDG_CONFIG_HOME=" + (root / "config").string(),
        "QT_QPA_PLATFORM=offscreen",
        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (root / "no-bus").string(),
        "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (root / "no-bus").string()};
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    std::string program = helper;
    char* arguments[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (root / "helper.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, helper.c_str(), &actions, nullptr, arguments, environment.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for `count` closes of `name` without a write; false on a timeout.
bool awaitReads(int inotify, const std::string& name, int count) {
    alignas(inotify_event) char buffer[4096];
    while (count > 0) {
        pollfd descriptor{inotify, POLLIN, 0};
        if (::poll(&descriptor, 1, kReadTimeoutMilliseconds) <= 0) {
            return false;
        }
        const ssize_t length = ::read(inotify, buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_CLOSE_NOWRITE) && event->len > 0 && name == event->name) {
                --count;
            }
        }
    }
    return true;
}

void report(const char* from, std::vector<double> latencies) {
    std::sort(latencies.begin(), latencies.end());
    std::printf("  %s, %zu saves: median %.2f ms, p90 %.2f ms, worst %.2f ms\n", from,
                latencies.size(), latencies[latencies.size() / 2],
                latencies[latencies.size() * 9 / 10], latencies.back());
}

void drain(int inotify) {
    alignas(inotify_event) char buffer[4096];
    while (::read(inotify, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s HELPER [SAVES]\n", argv[0]);
        return 2;
    }
    const int saves = argc > 2 ? std::atoi(argv[2]) : 100;
    char pattern[] = "/tmp/quorelle-save-bench-XXXXXX";
    const fs::path root = ::mkdtemp(pattern);
    const fs::path sharedFolder = root / "data" / quorelle::SharedPaths::kFolderName;
    fs::create_directories(sharedFolder);
    const fs::path document = sharedFolder / quorelle::SharedPaths::kConfigurationFileName;
    quorelle::ConfigurationStore store(document);
    store.save();

    const pid_t helper = startHelper(argv[1], root);
    for (int wait = 0; wait < 100 && quorelle::HelperLock::probe(sharedFolder).result !=
                                         quorelle::HelperLockProbe::Result::helperRunning;
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));

    const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(inotify, sharedFolder.c_str(), IN_CLOSE_NOWRITE);
    // Saves at random moments, so that every phase of a poll is sampled evenly.
    std::mt19937 random(14);
    std::uniform_int_distribution<int> pause(10, 510);
    std::vector<double> fromReturn;
    std::vector<double> fromCall;
    for (int save = 0; save < saves; ++save) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        drain(inotify);
        const auto called = Clock::now();
        store.setAction(quorelle::AssignedAction::make(quorelle::ActionKind::openURL(
                            "https://example.test/" + std::to_string(save))),
                        quorelle::TrackpadCorner::topLeft, quorelle::TapPattern::doubleTap);
        const auto saved = Clock::now();
        if (!awaitReads(inotify, quorelle::SharedPaths::kConfigurationFileName, 1)) {
            std::fprintf(stderr, "save %d was not read within %d ms\n", save,
                         kReadTimeoutMilliseconds);
            break;
        }
        const auto read = Clock::now();
        fromReturn.push_back(Milliseconds(read - saved).count());
        fromCall.push_back(Milliseconds(read - called).count());
    }

    ::kill(helper, SIGTERM);
    ::waitpid(helper, nullptr, 0);
    fs::remove_all(root);
    if (fromReturn.empty()) {
        return 1;
    }
    report("from the save's return", fromReturn);
    report("from the save's call (two fsyncs included)", fromCall);
    return 0;
}
