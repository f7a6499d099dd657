#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

namespace quorelle::test {

// A socket that takes connections into its backlog and never answers them: a message bus that
// hangs, as a program connecting to it sees it.
class SilentSocket {
  public:
    explicit SilentSocket(const std::filesystem::path& path)
        : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        listening_ =
            ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(socket_, 16) == 0;
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;
    ~SilentSocket() { ::close(socket_); }

    bool isListening() const { return listening_; }

  private:
    int socket_;
    bool listening_ = false;
};

}  // namespace quorelle::test
