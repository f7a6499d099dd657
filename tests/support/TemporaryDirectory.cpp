/*
 * Creates a uniquely named directory on construction and deletes its tree on destruction.
 */
#include "TemporaryDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace quorelle::test {

namespace {

std::filesystem::path makeUniqueDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorelle-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::system_category(), "mkdtemp " + pattern);
    }
    return pattern;
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() : path_(makeUniqueDirectory()) {}

TemporaryDirectory::~TemporaryDirectory() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace quorelle::test
