#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorelle {

struct ProcessOutput {
    int exitStatus;
    std::string standardOutput;
};

// Child processes. Arguments reach the program unchanged, each as one argument.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;

    // Runs the program, reads its standard output to the end and waits for it to exit; absent
    // when it could not be started. Its standard error is discarded.
    virtual std::optional<ProcessOutput> run(const std::string& program,
                                             const std::vector<std::string>& arguments) = 0;
    // Starts the program and returns at once; it is never waited for by the caller.
    virtual void start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace quorelle
