#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "quorelle/ports/ProcessRunner.h"

namespace quorelle {

// Starts the program as a grandchild through a short-lived intermediate child, which the
// launcher reaps at once. The program is thereby adopted by the system's reaper and never
// lingers as a zombie in the caller, without the caller waiting for it and without touching
// the process-wide SIGCHLD disposition, which belongs to the application and its toolkit.
// Standard input, output and error are /dev/null. The launch's process handle is a process
// descriptor, taken while the intermediate child still holds the grandchild's identifier.
// Arguments follow the program's own name, each passed as one argument.
class PosixProcessLauncher {
  public:
    ProcessLaunch launch(const std::filesystem::path& executable,
                         const std::vector<std::string>& arguments);
};

}  // namespace quorelle
