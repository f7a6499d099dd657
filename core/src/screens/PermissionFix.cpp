/*
 * Supports fixing missing permissions: decides whether the installed tool is run, writes the shell
 * commands for doing it by hand, and puts the tool's exit status into words.
 */
#include "quorelle/screens/PermissionFix.h"

namespace quorelle::PermissionFix {

namespace {

// The path is the build's, but it still goes to a shell as one word, whatever it holds.
std::string shellQuoted(const std::string& text) {
    // Within single quotes a shell treats only the quote itself as special. It is written as a
    // closing quote, an escaped quote and an opening one, so a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (const char character : text) {
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

}  // namespace

bool runsInstalledTool(bool toolExists, bool runsFromBuildTree) {
    return toolExists && !runsFromBuildTree;
}

std::string manualCommands(const std::filesystem::path& udevRule) {
    // The rules are reloaded before the trigger, so that the replayed events meet the new rule.
    // modprobe loads uinput now, the modules-load.d entry at later boots.
    return "sudo install -m 644 " + shellQuoted(udevRule.string()) +
           " /etc/udev/rules.d/70-quorelle.rules\n"
           "sudo modprobe uinput\n"
           "echo uinput | sudo tee /etc/modules-load.d/quorelle.conf\n"
           "sudo udevadm control --reload\n"
           "sudo udevadm trigger --action=change --subsystem-match=input "
           "--subsystem-match=misc\n";
}

std::optional<std::string> outcomeMessage(int exitStatus, const std::string& startError) {
    // A start error wins over exitStatus, which means nothing if the tool never ran.
    if (!startError.empty()) {
        return "The fix could not start: " + startError;
    }
    switch (exitStatus) {
        case 0:
            return std::nullopt;
        case kDismissedStatus:
            return "The fix was cancelled. Nothing was changed.";
        case kNotAuthorizedStatus:
            return "The fix needs an administrator's password. Nothing was changed.";
        default:
            return "The fix failed with exit status " + std::to_string(exitStatus) + ".";
    }
}

}  // namespace quorelle::PermissionFix
