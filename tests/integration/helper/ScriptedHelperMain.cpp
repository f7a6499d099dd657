// The helper exactly as installed, except that its trackpad is the scripted one, its log goes
// to standard error (no journal socket), where the test reads it, and its devices are files in
// the folder QUORELLE_TEST_DEVICES names: "event7" a touchpad node, "uinput" the uinput node.
// A test may also set how often the configuration is polled (QUORELLE_TEST_POLL_SECONDS) and
// take the kernel's change events away (QUORELLE_TEST_WITHOUT_FOLDER_WATCH=1), to show which
// of the two applies a save.
#include <cstdlib>
#include <string>

#include "HelperBuildSettings.h"

namespace {

quorelle::MainQueue::Duration pollInterval() {
    const char* seconds = std::getenv("QUORELLE_TEST_POLL_SECONDS");
    return seconds ? quorelle::MainQueue::Duration(std::stod(seconds))
                   : quorelle::HelperRunner::kPollInterval;
}

bool watchesSharedFolder() {
    const char* without = std::getenv("QUORELLE_TEST_WITHOUT_FOLDER_WATCH");
    return !without || std::string(without) != "1";
}

}  // namespace

int main(int argc, char** argv) {
    quorelle::HelperBuildSettings settings{QUORELLE_SCRIPTED_TAP_FRAMEWORK, QUORELLE_SHORTCUTS_TOOL,
                                           "/nonexistent/journal-socket"};
    if (const char* devices = std::getenv("QUORELLE_TEST_DEVICES")) {
        const std::filesystem::path folder(devices);
        settings.touchpadNodes = std::vector{folder / "event7"};
        settings.uinputNode = folder / "uinput";
    }
    settings.configurationPollInterval = pollInterval();
    settings.watchesSharedFolder = watchesSharedFolder();
    return quorelle::runHelper(argc, argv, settings);
}
