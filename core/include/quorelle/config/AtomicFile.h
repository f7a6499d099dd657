#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace quorelle {

// Replaces `file` with `bytes` so that a reader, a crash or a power loss sees either the old
// or the new content, never a part: a temporary file in the same folder is written, synced
// and renamed over the old one, then the folder itself is synced. The new file is readable and
// writable by its owner alone.
std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Makes what was renamed or linked in `folder` survive a power loss.
std::error_code syncFolder(const std::filesystem::path& folder);

}  // namespace quorelle
