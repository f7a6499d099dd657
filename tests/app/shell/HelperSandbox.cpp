#include "HelperSandbox.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace quorelle::test {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> environmentOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    std::vector<std::string> variables;
    for (std::string variable; std::getline(file, variable, '\0');) {
        variables.push_back(variable);
    }
    return variables;
}

}  // namespace

HelperSandbox::HelperSandbox() {
    const fs::path runtime = home() / "runtime";
    for (const fs::path& folder :
         {dataHome(), configHome(), home() / "cache", home() / "state", runtime}) {
        fs::create_directory(folder);
    }
    fs::permissions(runtime, fs::perms::owner_all);
    const std::pair<const char*, std::optional<std::string>> settings[] = {
        {"XDG_DATA_HOME", dataHome().string()},
        {"XDG_CONFIG_HOME", configHome().string()},
        {"XDG_CACHE_HOME", (home() / "cache").string()},
        {"XDG_STATE_HOME", (home() / "state").string()},
        {"XDG_RUNTIME_DIR", runtime.string()},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home() / "no-session-bus").string()},
        {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + (home() / "no-system-bus").string()},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"QT_QPA_PLATFORM", "offscreen"},
    };
    for (const auto& [name, value] : settings) {
        variables_.emplace_back(name, value);
    }
}

// The pidfd holds on to the process that had `pid` when it was opened. Had that process ended
// and its pid gone to another one before the check, the signal reaches no one. (The system
// calls are made directly: this C library's header for them lacks C++ linkage.)
bool HelperSandbox::killHelper(pid_t pid) const {
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        return false;
    }
    const bool killed = isHelperOfThisSandbox(pid) &&
                        ::syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0) == 0;
    ::close(process);
    return killed;
}

bool HelperSandbox::isHelperOfThisSandbox(pid_t pid) const {
    std::error_code error;
    const fs::path helper = fs::canonical(QUORELLE_TEST_HELPER_PATH, error);
    if (error) {
        return false;
    }
    const fs::path executable = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    if (error || executable != helper) {
        return false;
    }
    const std::vector<std::string> environment = environmentOf(pid);
    return std::ranges::find(environment, "XDG_DATA_HOME=" + dataHome().string()) !=
           environment.end();
}

}  // namespace quorelle::test
