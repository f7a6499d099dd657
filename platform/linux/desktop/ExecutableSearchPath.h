#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace quorelle {

// Finds programs the way GLib's g_find_program_in_path does, for many programs at a time: the
// folders of $PATH are listed once, so that a program is only tested in a folder that holds
// its name instead of probing every folder with a system call per program.
class ExecutableSearchPath {
  public:
    // Lists the folders of $PATH as they are now.
    ExecutableSearchPath();

    // Whether `program` names an executable file that is not a folder: a path with "/" as it
    // stands, any other name in a folder of $PATH.
    bool finds(const std::string& program) const;

  private:
    struct Folder {
        std::string path;
        // None when the folder cannot be listed; then it is probed like any other.
        std::optional<std::unordered_set<std::string>> names;
    };

    std::vector<Folder> folders_;
};

}  // namespace quorelle
