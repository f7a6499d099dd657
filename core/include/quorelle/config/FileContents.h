#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace quorelle {

// Appends every byte of `file` to `bytes`; on failure says why (a folder, for one, is an
// error rather than empty content).
std::error_code readFileContents(const std::filesystem::path& file, std::string& bytes);

}  // namespace quorelle
