#include "quorelle/config/SharedPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace quorelle {

namespace {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> passwordDatabaseHome() {
    const long suggestedSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggestedSize > 0 ? static_cast<std::size_t>(suggestedSize) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

// A relative location would depend on the working folder of whichever program asks, so the
// two programs could end up in different folders: it counts as not set.
std::optional<std::filesystem::path> absoluteLocation(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    std::filesystem::path location(*value);
    if (!location.is_absolute()) {
        return std::nullopt;
    }
    return location;
}

}  // namespace

// A HOME that is not an absolute path names no folder of its own, while the password database
// still knows the user's home.
UserEnvironment UserEnvironment::current() {
    std::optional<std::string> home = environmentVariable("HOME");
    if (!home || !std::filesystem::path(*home).is_absolute()) {
        home = passwordDatabaseHome();
    }
    return {environmentVariable("XDG_DATA_HOME"), std::move(home),
            environmentVariable("XDG_RUNTIME_DIR"), environmentVariable("XDG_CONFIG_HOME")};
}

namespace SharedPaths {

// There is deliberately no fallback to /tmp: it is shared by all users, and another user could
// plant a configuration or a lock there. The runtime folder is private to the user.
std::optional<std::filesystem::path> applicationSupportDirectory(const UserEnvironment& env) {
    if (auto dataHome = absoluteLocation(env.xdgDataHome)) {
        return *dataHome / kFolderName;
    }
    if (auto home = absoluteLocation(env.home)) {
        return *home / ".local" / "share" / kFolderName;
    }
    if (auto runtimeDir = absoluteLocation(env.xdgRuntimeDir)) {
        return *runtimeDir / kFolderName;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> applicationSupportDirectory() {
    return applicationSupportDirectory(UserEnvironment::current());
}

}  // namespace SharedPaths

}  // namespace quorelle
