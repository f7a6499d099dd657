/*
 * Checks that writeFileAtomically replaces a document whole or not at all. Each test works in its
 * own temporary folder and looks at three things: the returned error, the bytes under the
 * document's name, and which other files are left beside it. Failure is provoked with impossible
 * targets and, in a child process, with a file size limit. Further tests run a reader against a
 * busy writer and plant leftover temporary files to see which of them a save clears away.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "quorelle/config/AtomicFile.h"
#include "support/ReadFile.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using test::readFile;

namespace fs = std::filesystem;

// Prepares files the plain way, without the code under test. The stream is a temporary, so it is
// flushed and closed when the statement ends.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Hidden files are listed too, so a leftover temporary file shows up. The order of entries is
// unspecified, which does not matter while a single name is expected.
std::vector<fs::path> folderContents(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

class AtomicFileTest : public testing::Test {
  protected:
    // Has to stay above the path, whose initialiser uses it.
    test::TemporaryDirectory folder;
    fs::path file = folder.path() / "configuration.json";
};

TEST_F(AtomicFileTest, LeavesExactlyTheNewBytesAndNoTemporaryFile) {
    struct Case {
        const char* name;
        // No value means that the document does not exist before the save.
        std::optional<std::string> before;
        std::string after;
    };
    // A shorter text over a longer one would leave a tail of old bytes if the file were
    // overwritten in place without being cut.
    const Case cases[] = {
        {"new file", std::nullopt, R"({"isEnabled":true})"},
        {"shorter than the old file", std::string(5000, 'x'), "short"},
        {"longer than the old file", "short", std::string(100000, 'y')},
        {"empty", "old", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the result of the previous row; a missing file is not an error here.
        fs::remove(file);
        if (c.before) {
            writeFile(file, *c.before);
        }

        // An error_code converts to true when it holds an error, so false means success.
        EXPECT_FALSE(writeFileAtomically(file, c.after));

        EXPECT_EQ(readFile(file), c.after);
        EXPECT_EQ(folderContents(folder.path()), std::vector<fs::path>{"configuration.json"});
    }
}

// The files are the person's settings and what the programs tell each other: readable by
// other accounts they were, whatever the umask.
TEST_F(AtomicFileTest, NewFileIsItsOwnersAlone) {
    // With nothing masked, the file shows exactly the permissions the code asked for. The old mask
    // is put back before the assertions, since it belongs to the whole process and a failed ASSERT
    // returns early.
    const mode_t previous = ::umask(0);
    const std::error_code error = writeFileAtomically(file, "{}");
    ::umask(previous);

    ASSERT_FALSE(error);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileTest, ImpossibleTargetsFailAndLeaveNothingBehind) {
    fs::create_directory(file);  // a rename cannot replace a folder with a file
    EXPECT_EQ(writeFileAtomically(file, "{}"), std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(folderContents(folder.path()), std::vector<fs::path>{"configuration.json"});

    // A missing parent folder is reported, not created.
    EXPECT_EQ(writeFileAtomically(folder.path() / "missing" / "configuration.json", "{}"),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(folderContents(folder.path()), std::vector<fs::path>{"configuration.json"});
}

// The tests run as root, where permission bits stop nothing; a file size limit makes the write
// itself fail. The child process keeps the limit away from the rest of the tests.
TEST_F(AtomicFileTest, FailedWriteKeepsTheOldDocumentByteForByte) {
    const std::string oldDocument = R"({"isEnabled":false,"assignments":[]})";
    writeFile(file, oldDocument);

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Setting the hard limit as well is harmless, because only the child is bound by it.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // 1,048,576 bytes against a limit of 4,096 cannot fit. The child then leaves through
        // _exit, so it runs neither the fixture's cleanup nor the rest of the tests, and its exit
        // code carries the verdict.
        const std::error_code error = writeFileAtomically(file, std::string(1 << 20, 'n'));
        ::_exit(error == std::errc::file_too_large ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // The exit code means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
    EXPECT_EQ(readFile(file), oldDocument);
    EXPECT_EQ(folderContents(folder.path()), std::vector<fs::path>{"configuration.json"});
}

TEST_F(AtomicFileTest, ConcurrentReaderNeverSeesAPartialDocument) {
    // Different letters and lengths make a mixed or cut document equal to neither of the two.
    const std::string documents[] = {std::string(300000, 'a'), std::string(200000, 'b')};
    constexpr int kSaves = 100;
    // A first save before the threads start, so that the reader finds a document from its first
    // read.
    ASSERT_FALSE(writeFileAtomically(file, documents[0]));

    std::atomic<bool> writerDone = false;
    // Needs no atomic: only the writer changes it, and it is read after the join.
    int failedSaves = 0;
    std::thread writer([&] {
        for (int i = 0; i < kSaves; ++i) {
            failedSaves += writeFileAtomically(file, documents[i % 2]) ? 1 : 0;
        }
        writerDone = true;
    });
    int reads = 0;
    int partialReads = 0;
    while (!writerDone) {
        const std::string seen = readFile(file);
        partialReads += (seen != documents[0] && seen != documents[1]) ? 1 : 0;
        ++reads;
    }
    writer.join();

    EXPECT_EQ(failedSaves, 0);
    // A run without a single read would prove nothing about readers.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(partialReads, 0) << "out of " << reads << " reads";
}

// A save that was killed leaves its temporary file; the next save removes it, but never the
// temporary file of a save still at work, which holds a lock on it.
TEST_F(AtomicFileTest, SaveRemovesOnlyTheAbandonedTemporaryFilesOfItsDocument) {
    struct Case {
        const char* name;
        bool heldByAWriter;
        bool removed;
    };
    // The key is the file name. A temporary file of this document is a dot, the document's name,
    // ".tmp-" and twelve more characters; the last two rows each break one part of that and must
    // survive.
    const std::map<std::string, Case> cases{
        {".configuration.json.tmp-0123456789ab", {"abandoned by a killed save", false, true}},
        {".configuration.json.tmp-ba9876543210", {"of a save still at work", true, false}},
        {".other.json.tmp-0123456789ab", {"of another document", false, false}},
        {"configuration.json.tmp-0123456789ab", {"not hidden, so not ours", false, false}},
    };
    std::vector<int> writers;
    for (const auto& [name, c] : cases) {
        writeFile(folder.path() / name, "partial");
        if (c.heldByAWriter) {
            // A lock made with flock belongs to this opening of the file, so it conflicts with
            // another opening even in the same process. That lets the test play the other writer
            // itself, as long as the descriptor stays open.
            writers.push_back(::open((folder.path() / name).c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(writers.back(), LOCK_EX), 0);
        }
    }

    ASSERT_FALSE(writeFileAtomically(file, "{}"));

    EXPECT_EQ(readFile(file), "{}");
    for (const auto& [name, c] : cases) {
        EXPECT_EQ(fs::exists(folder.path() / name), !c.removed) << c.name;
    }
    // Closing releases the locks, so it has to wait until the checks are done.
    for (int writer : writers) {
        ::close(writer);
    }
}

}  // namespace
}  // namespace quorelle
