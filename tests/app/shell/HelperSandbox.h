#pragma once

#include <sys/types.h>

#include <filesystem>
#include <list>

#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryDirectory.h"

namespace quorelle::test {

// Surroundings of the test's own for the real helper of the build, which the test's programs
// inherit for the sandbox's lifetime: XDG folders under one temporary home, no display, Qt's
// offscreen platform and message buses that do not exist. A helper started in them reaches
// neither the developer's desktop nor the developer's own helper.
class HelperSandbox {
  public:
    HelperSandbox();

    const std::filesystem::path& home() const { return home_.path(); }
    std::filesystem::path dataHome() const { return home() / "data"; }
    std::filesystem::path configHome() const { return home() / "config"; }

    // Kills the process `pid` only while it is a helper of this sandbox: a helper that has
    // ended may have left its pid to an unrelated process. True when the signal was sent.
    bool killHelper(pid_t pid) const;

  private:
    bool isHelperOfThisSandbox(pid_t pid) const;

    TemporaryDirectory home_;
    std::list<ScopedEnvironmentVariable> variables_;
};

}  // namespace quorelle::test
