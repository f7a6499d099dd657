#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorelle::test {

struct ProcessResult {
    // The exit status; 128 + the signal number when a signal ended the process, and 127 when
    // it could not be started (standardError then says why).
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

// Runs `program` with `arguments` (not including argv[0]) in the current environment and
// folder, feeds it `standardInput` and waits for it to end.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view standardInput = {});

}  // namespace quorelle::test
