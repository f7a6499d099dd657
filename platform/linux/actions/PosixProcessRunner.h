#pragma once

#include "PosixProcessLauncher.h"
#include "quorelle/ports/ProcessRunner.h"

namespace quorelle {

// Child processes with standard input and error on /dev/null: the helper's actions and the
// application's helper alike. A started program is detached (PosixProcessLauncher), so it never
// lingers as a zombie, and is followed through a process descriptor.
class PosixProcessRunner : public ProcessRunner {
  public:
    std::optional<ProcessOutput> run(const std::string& program,
                                     const std::vector<std::string>& arguments) override;
    ProcessLaunch start(const std::string& program,
                        const std::vector<std::string>& arguments) override;

  private:
    PosixProcessLauncher launcher_;
};

}  // namespace quorelle
