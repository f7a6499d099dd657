#pragma once

namespace quorelle::diag {

// What the tool's exit status tells a script.
enum class ExitStatus : int {
    success = 0,
    // A file could not be read or a document could not be used.
    failure = 1,
    // A line of the replayed frames was not valid.
    invalidInput = 2,
    // The command line itself was wrong (sysexits' EX_USAGE).
    usage = 64,
};

}  // namespace quorelle::diag
