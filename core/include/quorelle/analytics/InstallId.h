#pragma once

#include <filesystem>

#include "quorelle/config/Uuid.h"

namespace quorelle {

// The anonymous id of this installation: read from `file`, or made up at random and written
// there the first time (or again when the file is unreadable). It names no person.
Uuid loadOrCreateInstallId(const std::filesystem::path& file);

}  // namespace quorelle
