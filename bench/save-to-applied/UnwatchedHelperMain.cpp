// The installed helper as it runs where the shared folder cannot be watched: it polls.
#include "HelperBuildSettings.h"
#include "JournalLogger.h"

int main(int argc, char** argv) {
    quorelle::HelperBuildSettings settings{QUORELLE_MULTITOUCH_FRAMEWORK_PATH,
                                           QUORELLE_SHORTCUTS_TOOL_PATH,
                                           quorelle::JournalLogger::kJournalSocket};
    settings.watchesSharedFolder = false;
    return quorelle::runHelper(argc, argv, settings);
}
