#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

namespace quorelle::test {

// A named pipe that nothing should open. Opening a pipe for reading waits for a writer, so a
// program that opens it would hang, and its test with it; the trap lets every such reader go
// at once and remembers that one came. It works across processes.
class FifoTrap {
  public:
    explicit FifoTrap(std::filesystem::path path);
    FifoTrap(const FifoTrap&) = delete;
    FifoTrap& operator=(const FifoTrap&) = delete;
    ~FifoTrap();

    const std::filesystem::path& path() const { return path_; }
    bool wasOpened() const { return opened_; }

  private:
    void releaseReaders();

    std::filesystem::path path_;
    std::atomic<bool> opened_ = false;
    std::atomic<bool> stopping_ = false;
    std::thread releaser_;
};

}  // namespace quorelle::test
