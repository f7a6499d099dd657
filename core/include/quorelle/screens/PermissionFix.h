#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorelle {

// What "Fix…" does: an installed application runs its permission tool as root through polkit;
// one run from its build tree has no installed tool it may trust, and shows the commands
// instead.
namespace PermissionFix {

inline constexpr const char* kPolkitRunner = "pkexec";
inline constexpr const char* kButtonTitle = "Fix…";

// An exit status of pkexec's own: the person closed the password dialog.
inline constexpr int kDismissedStatus = 126;
// Another of pkexec's: no authorisation (a wrong password, or not allowed at all).
inline constexpr int kNotAuthorizedStatus = 127;

bool runsInstalledTool(bool toolExists, bool runsFromBuildTree);

// The commands that do what the tool does, for a person to run as root, with `udevRule` the
// rule file of the source tree.
std::string manualCommands(const std::filesystem::path& udevRule);

// What the window tells after the tool ended: nothing when it succeeded (the line goes away
// once the helper sees the devices), else why it did not. `startError` is set when the tool
// could not be started at all.
std::optional<std::string> outcomeMessage(int exitStatus, const std::string& startError);

}  // namespace PermissionFix

}  // namespace quorelle
