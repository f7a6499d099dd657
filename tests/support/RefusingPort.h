#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorelle::test {

// A loopback port that refuses connections for as long as the object lives: an address where
// no service answers, for a test that must reach none. Its port stays bound without listening,
// so no other program can take it meanwhile, as one could between closing a probing server and
// the connection attempt, and as one may always have taken a fixed port.
class RefusingPort {
  public:
    // Throws when no port can be bound.
    RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    ~RefusingPort();

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path) const;

  private:
    int socket_;
    std::uint16_t port_ = 0;
};

}  // namespace quorelle::test
