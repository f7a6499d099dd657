#pragma once

#include <unistd.h>

#include <utility>

namespace quorelle {

// Owns an open descriptor and closes it when it goes out of scope, so that no early return
// can leak one.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (isOpen()) {
            ::close(fd_);
        }
    }

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }

    // Closes now and reports the result: for a file just written, a failed close can mean
    // that the data never reached the disk.
    int close() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

}  // namespace quorelle
