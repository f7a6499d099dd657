#include "DesktopFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorelle::test {

namespace fs = std::filesystem;

namespace {

constexpr auto waitLimit = std::chrono::seconds(10);
constexpr auto pollInterval = std::chrono::milliseconds(10);

fs::path launchRecords() {
    return ::getenv("QUORELLE_TEST_RECORDS");
}

void setVariable(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

// Polls a real process's state, which has no other way to tell us it is done.
template <typename Condition>
bool waitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + waitLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

struct ProcessStatus {
    char state = '?';
    pid_t parent = 0;
};

std::optional<ProcessStatus> processStatus(pid_t processIdentifier) {
    std::ifstream stat("/proc/" + std::to_string(processIdentifier) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return std::nullopt;
    }
    // The command name in parentheses may hold spaces; the fields after it do not.
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    ProcessStatus status;
    fields >> status.state >> status.parent;
    return status;
}

}  // namespace

fs::path desktopFixture() {
    return QUORELLE_DESKTOP_FIXTURE;
}

void pointDesktopAtFixture(const fs::path& scratch) {
    const fs::path fixture = desktopFixture();
    const fs::path home = scratch / "home";
    fs::create_directories(home);
    fs::create_directories(scratch / "records");
    setVariable("HOME", home);
    setVariable("XDG_DATA_HOME", fixture / "user");
    // Most important first; the missing folder shows that absent folders are no source.
    setVariable("XDG_DATA_DIRS", (fixture / "vendor").string() + ":" +
                                     (fixture / "missing").string() + ":" +
                                     (fixture / "system").string());
    setVariable("XDG_CONFIG_HOME", fixture / "config");
    setVariable("XDG_CONFIG_DIRS", scratch / "no-system-config");
    setVariable("XDG_CURRENT_DESKTOP", "X-Quorelle-Test");
    // A launch announces itself on the session bus; none is reachable from the tests.
    setVariable("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (scratch / "no-bus").string());
    setVariable("PATH", (fixture / "bin").string() + ":" + ::getenv("PATH"));
    setVariable("QUORELLE_TEST_RECORDS", scratch / "records");
}

void clearLaunchRecords() {
    for (const auto& record : fs::directory_iterator(launchRecords())) {
        fs::remove(record.path());
    }
}

std::optional<LaunchRecord> waitForLaunchRecord(const std::string& name) {
    const fs::path path = launchRecords() / name;
    if (!waitUntil([&path] { return fs::exists(path); })) {
        return std::nullopt;
    }
    std::ifstream file(path);
    LaunchRecord record;
    file >> record.processIdentifier;
    file.ignore(1);
    std::getline(file, record.startupIdentifier);
    std::getline(file, record.activationToken);
    for (std::string line; std::getline(file, line);) {
        record.arguments.push_back(line);
    }
    return record;
}

bool endsWithoutZombie(pid_t processIdentifier) {
    std::optional<ProcessStatus> status;
    const bool ended = waitUntil([&] {
        status = processStatus(processIdentifier);
        return !status || status->state == 'Z';
    });
    // A zombie whose parent is another process is that parent's to reap, not ours.
    return ended && (!status || status->parent != ::getpid());
}

}  // namespace quorelle::test
