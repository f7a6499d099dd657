#pragma once

#include <filesystem>

#include "quorelle/ports/ProcessRunner.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Where the user can see why opening at login could not be switched: the desktop's
// startup-applications settings where they are installed, else the autostart folder (or the
// nearest folder above it that exists) in the file manager.
void openLoginItemsSettings(const std::filesystem::path& autostartFolder, ProcessRunner& processes,
                            Workspace& workspace);

}  // namespace quorelle
