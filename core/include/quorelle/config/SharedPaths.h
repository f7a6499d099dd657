#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorelle {

// The user's folders as the process environment names them, read once so that the rules
// built on them (the shared folder, the autostart entry) stay pure functions.
struct UserEnvironment {
    std::optional<std::string> xdgDataHome;
    // HOME, or the password database's home when HOME is unset or not an absolute path.
    std::optional<std::string> home;
    std::optional<std::string> xdgRuntimeDir;
    // Only the autostart entry's location depends on it.
    std::optional<std::string> xdgConfigHome = std::nullopt;

    static UserEnvironment current();
};

// The folder the two programs share and the files in it. Computing a location never
// creates anything.
namespace SharedPaths {

inline constexpr const char* kFolderName = "Quorelle";
inline constexpr const char* kConfigurationFileName = "configuration.json";
inline constexpr const char* kHelperLockFileName = "helper.lock";
inline constexpr const char* kSuppressionMarkerFileName = "suppress-actions";
inline constexpr const char* kHelperStatusFileName = "helper-status.json";
// The user's shortcuts: the executable files directly in it.
inline constexpr const char* kShortcutsFolderName = "Shortcuts";
// Held by the running configuration application, which a later copy asks, through the socket,
// to bring its window to the front.
inline constexpr const char* kApplicationLockFileName = "application.lock";
inline constexpr const char* kApplicationSocketName = "application.socket";

// $XDG_DATA_HOME/Quorelle, else ~/.local/share/Quorelle, else the user's private runtime
// folder; none when not even that is known.
std::optional<std::filesystem::path> applicationSupportDirectory(const UserEnvironment& env);
std::optional<std::filesystem::path> applicationSupportDirectory();

}  // namespace SharedPaths

}  // namespace quorelle
