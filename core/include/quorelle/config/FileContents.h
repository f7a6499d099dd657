#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace quorelle {

// The files read whole are documents of a few KiB that the user controls; anything larger is
// no document of ours.
inline constexpr std::size_t kMaximumFileContentsSize = 1024 * 1024;

// Why a file is refused before its bytes are read.
enum class FileContentsError {
    notARegularFile = 1,
    tooLarge,
};
std::error_code make_error_code(FileContentsError error);

// Appends every byte of `file` to `bytes`; on failure says why. Only a regular file of at most
// kMaximumFileContentsSize bytes is read, and opening never waits: a named pipe, a device or a
// folder is refused at once instead of blocking the caller or filling its memory.
std::error_code readFileContents(const std::filesystem::path& file, std::string& bytes);

}  // namespace quorelle

template <>
struct std::is_error_code_enum<quorelle::FileContentsError> : std::true_type {};
