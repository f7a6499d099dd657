#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/helper/HelperRunner.h"

namespace quorelle {

// What a helper executable is built with: where its libraries and tools are and where its log
// goes. The installed helper uses the installed paths; the tests build one against a scripted
// framework library.
struct HelperBuildSettings {
    std::string frameworkPath;
    std::string shortcutsToolPath;
    std::filesystem::path journalSocket;
    // The touchpad nodes whose access the helper reports; udev's list when none.
    std::optional<std::vector<std::filesystem::path>> touchpadNodes = std::nullopt;
    std::filesystem::path uinputNode = "/dev/uinput";
    // How often the configuration is read where the shared folder cannot be watched.
    MainQueue::Duration configurationPollInterval = HelperRunner::kPollInterval;
    // Off only in test builds that show the helper without kernel change events.
    bool watchesSharedFolder = true;
};

// Runs the helper until it is killed; returns the process's exit status.
int runHelper(int argc, char** argv, const HelperBuildSettings& settings);

}  // namespace quorelle
