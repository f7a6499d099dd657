#pragma once

#include <filesystem>
#include <iosfwd>

#include "ExitStatus.h"

namespace quorelle::diag {

// Loads a configuration document as the programs do and writes, as one JSON line, the
// migrated document with its assigned slots and usage counters. A document that cannot be
// used is reported with the reason the loader gives, and nothing is written to `out`.
ExitStatus runConfig(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace quorelle::diag
