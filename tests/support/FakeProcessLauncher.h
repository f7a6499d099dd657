#pragma once

#include <filesystem>
#include <vector>

#include "quorelle/screens/ProcessLauncher.h"

namespace quorelle::test {

// Records what it was asked to start and starts nothing; every launch succeeds with a new
// made-up process identifier.
class FakeProcessLauncher : public ProcessLauncher {
  public:
    ProcessLaunch launch(const std::filesystem::path& executable) override {
        launched.push_back(executable);
        return {40000 + static_cast<long>(launched.size()), {}};
    }

    std::vector<std::filesystem::path> launched;
};

}  // namespace quorelle::test
