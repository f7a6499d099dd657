#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "quorelle/config/FileContents.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

struct FileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::error_code expected;
    std::size_t expectedSize;
};

void writeBytes(const fs::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// A configuration document that is a named pipe once hung the helper before it took its lock,
// and a link to /dev/zero filled its memory: only a regular file of a sensible size is read,
// and nothing waits.
TEST(FileContentsTest, ReadsOnlyRegularFilesOfASensibleSizeWithoutWaiting) {
    const FileCase cases[] = {
        {"regular", [](const fs::path& p) { writeBytes(p, 10); }, {}, 10},
        {"exactly the limit",
         [](const fs::path& p) { writeBytes(p, kMaximumFileContentsSize); },
         {},
         kMaximumFileContentsSize},
        {"over the limit", [](const fs::path& p) { writeBytes(p, kMaximumFileContentsSize + 1); },
         FileContentsError::tooLarge, 0},
        {"named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         FileContentsError::notARegularFile, 0},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         FileContentsError::notARegularFile, 0},
        {"folder", [](const fs::path& p) { fs::create_directory(p); },
         FileContentsError::notARegularFile, 0},
        {"missing", [](const fs::path&) {}, std::error_code(ENOENT, std::system_category()), 0},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory folder;
        const fs::path file = folder.path() / "configuration.json";
        c.make(file);

        std::string bytes;
        const std::error_code error = readFileContents(file, bytes);

        EXPECT_EQ(error, c.expected) << error.message();
        EXPECT_EQ(bytes.size(), c.expectedSize);
    }
}

TEST(FileContentsTest, RefusalsSayWhyInWords) {
    EXPECT_EQ(std::error_code(FileContentsError::notARegularFile).message(), "not a regular file");
    EXPECT_EQ(std::error_code(FileContentsError::tooLarge).message(), "larger than 1048576 bytes");
}

}  // namespace
}  // namespace quorelle
