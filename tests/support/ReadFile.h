#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quorelle::test {

// The bytes of `file` as they are now; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

}  // namespace quorelle::test
