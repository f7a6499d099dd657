#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/ProcessRunner.h"

namespace quorelle::test {

struct ProcessInvocation {
    std::string program;
    std::vector<std::string> arguments;
    bool waited;

    bool operator==(const ProcessInvocation&) const = default;
};

// Records every program run or started; run() answers with the scripted output, or as a
// program that cannot be started when there is none. A start answers without a process to
// follow.
class FakeProcessRunner : public ProcessRunner {
  public:
    std::optional<ProcessOutput> run(const std::string& program,
                                     const std::vector<std::string>& arguments) override {
        invocations.push_back({program, arguments, true});
        return output;
    }
    ProcessLaunch start(const std::string& program,
                        const std::vector<std::string>& arguments) override {
        invocations.push_back({program, arguments, false});
        return {};
    }

    std::optional<ProcessOutput> output;
    std::vector<ProcessInvocation> invocations;
};

}  // namespace quorelle::test
