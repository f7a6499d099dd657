#pragma once

#include <filesystem>

#include "quorelle/ports/ProcessLauncher.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Where the user can see why opening at login could not be switched: the desktop's
// startup-applications settings where they are installed, else the autostart folder (or the
// nearest folder above it that exists) in the file manager.
void openLoginItemsSettings(const std::filesystem::path& autostartFolder, ProcessLauncher& launcher,
                            Workspace& workspace);

}  // namespace quorelle
