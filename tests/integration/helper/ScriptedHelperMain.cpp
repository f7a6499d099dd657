// The helper exactly as installed, except that its trackpad is the scripted one and its log
// goes to standard error (no journal socket), where the test reads it.
#include "HelperBuildSettings.h"

int main(int argc, char** argv) {
    return quorelle::runHelper(
        argc, argv,
        {QUORELLE_SCRIPTED_TAP_FRAMEWORK, QUORELLE_SHORTCUTS_TOOL, "/nonexistent/journal-socket"});
}
