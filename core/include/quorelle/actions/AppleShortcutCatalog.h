#pragma once

#include <string>
#include <vector>

#include "quorelle/actions/AppleShortcut.h"
#include "quorelle/ports/ProcessRunner.h"

namespace quorelle {

// Lists and runs the user's shortcuts through the shortcuts command-line tool.
class AppleShortcutCatalog {
  public:
    AppleShortcutCatalog(ProcessRunner& processes, std::string toolPath)
        : processes_(processes), toolPath_(std::move(toolPath)) {}

    // The names the tool lists, trimmed, each once, in natural order; empty when the tool
    // fails.
    std::vector<AppleShortcut> loadShortcuts() const;
    // Starts the shortcut and returns at once; whether it runs is not observed.
    void runShortcut(const std::string& name) const;
    // The tool's standard output; empty when it cannot start, fails, or prints invalid UTF-8.
    std::string runShortcutsCommand(const std::vector<std::string>& arguments) const;

  private:
    ProcessRunner& processes_;
    std::string toolPath_;
};

}  // namespace quorelle
