#pragma once

#include <filesystem>
#include <string>

namespace quorelle {

enum class LockFileFailure { none, folder, file };

struct LockFile {
    int fd = -1;
    LockFileFailure failure = LockFileFailure::none;
    std::string errorDescription;
};

// Makes `folder` ready as a private folder of this account (or says why it is refused) and
// opens `fileName` in it for an exclusive flock, the same way for every program: read-write,
// created 0600 if missing, close-on-exec (a process started by the holder must not keep the
// lock after the holder is gone).
LockFile openLockFile(const std::filesystem::path& folder, const char* fileName);
// Takes the exclusive lock without waiting; false when another open file holds it.
bool tryLockExclusively(int fd);

}  // namespace quorelle
