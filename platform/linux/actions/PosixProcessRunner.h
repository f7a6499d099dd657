#pragma once

#include "quorelle/ports/ProcessRunner.h"
#include "PosixProcessLauncher.h"

namespace quorelle {

// Child processes with standard input and error on /dev/null. A started program is detached
// the way the application starts its helper, so it never lingers as a zombie.
class PosixProcessRunner : public ProcessRunner {
  public:
    std::optional<ProcessOutput> run(const std::string& program,
                                     const std::vector<std::string>& arguments) override;
    void start(const std::string& program, const std::vector<std::string>& arguments) override;

  private:
    PosixProcessLauncher launcher_;
};

}  // namespace quorelle
