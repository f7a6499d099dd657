#include "FifoTrap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace quorelle::test {

FifoTrap::FifoTrap(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the named pipe " + path_.string());
    }
    releaser_ = std::thread([this] { releaseReaders(); });
}

FifoTrap::~FifoTrap() {
    stopping_ = true;
    releaser_.join();
}

// Opening the writing end without waiting succeeds only while a reader waits; closing it again
// gives that reader the end of the file. No reader is ever announced, so the trap looks again
// and again until it is taken down.
void FifoTrap::releaseReaders() {
    while (!stopping_) {
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            opened_ = true;
            ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace quorelle::test
