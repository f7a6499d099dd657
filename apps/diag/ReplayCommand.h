#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "ExitStatus.h"

namespace quorelle::diag {

struct ReplayOptions {
    // A configuration document whose tuning replaces the standard one.
    std::optional<std::filesystem::path> configurationFile;
    // Where the frames are read from; standard input when absent.
    std::optional<std::filesystem::path> framesFile;
};

// Feeds recorded frames and flush directives through one recognizer and writes every event
// and released gesture as a JSON line. At the end of the input a double tap still held back
// is released as the programs would release it. Stops at the first invalid line, after
// writing the output of the lines before it.
ExitStatus runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quorelle::diag
