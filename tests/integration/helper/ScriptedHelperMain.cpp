// The helper exactly as installed, except that its trackpad is the scripted one, its log goes
// to standard error (no journal socket), where the test reads it, and its devices are files in
// the folder QUORELLE_TEST_DEVICES names: "event7" a touchpad node, "uinput" the uinput node.
#include <cstdlib>

#include "HelperBuildSettings.h"

int main(int argc, char** argv) {
    quorelle::HelperBuildSettings settings{QUORELLE_SCRIPTED_TAP_FRAMEWORK, QUORELLE_SHORTCUTS_TOOL,
                                           "/nonexistent/journal-socket"};
    if (const char* devices = std::getenv("QUORELLE_TEST_DEVICES")) {
        const std::filesystem::path folder(devices);
        settings.touchpadNodes = std::vector{folder / "event7"};
        settings.uinputNode = folder / "uinput";
    }
    return quorelle::runHelper(argc, argv, settings);
}
