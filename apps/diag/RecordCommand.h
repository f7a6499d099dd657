#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "ExitStatus.h"

namespace quorelle::diag {

struct RecordOptions {
    // The multitouch framework library to load.
    std::filesystem::path frameworkPath;
    // Where the frames are written; standard output when absent.
    std::optional<std::filesystem::path> outputFile;
};

// The multitouch framework library the programs load unless told otherwise.
std::filesystem::path defaultFrameworkPath();

// Loads the multitouch framework library as the programs do, starts every device and writes
// each delivered frame as one JSON line, in the format replay reads, until SIGINT or
// SIGTERM. Then it stops the devices and writes the frames still on their way, so that the
// recording is complete. Meanwhile it holds the touchpad recording lock, which has a running
// helper let go of the pads it filters.
ExitStatus runRecord(const RecordOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quorelle::diag
