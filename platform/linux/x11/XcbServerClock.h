#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "XcbConnection.h"

namespace quorelle {

// The X server's clock, on a connection of its own. Requests that act for the person (bringing
// a window forward, starting a program) carry the server time of the person's action, which
// window managers weigh against the last input to a window before they hand it the focus; the
// helper acts on taps the server never saw, so it takes the time of now instead. The server
// tells it only through an event: the time stamp of a change to a property of the clock's own
// window.
class XcbServerClock {
  public:
    static constexpr std::chrono::milliseconds kAnswerTime{250};

    // Null when no X server answers.
    static std::unique_ptr<XcbServerClock> connect(
        const std::optional<std::string>& displayName = std::nullopt);

    XcbServerClock(const XcbServerClock&) = delete;
    XcbServerClock& operator=(const XcbServerClock&) = delete;
    ~XcbServerClock();

    // The server time now; 0 (CurrentTime, which tells the window manager nothing) when the
    // server did not answer within kAnswerTime.
    std::uint32_t now();

    xcb_connection_t* connection() const { return connection_.get(); }
    int screenNumber() const { return screenNumber_; }
    std::uint32_t root() const { return root_; }
    // A window of the clock's own, unmapped.
    std::uint32_t window() const { return window_; }

  private:
    XcbServerClock(XcbConnection connection, int screenNumber, std::uint32_t root,
                   std::uint32_t window, std::uint32_t property);

    XcbConnection connection_;
    int screenNumber_;
    std::uint32_t root_;
    std::uint32_t window_;
    std::uint32_t property_;
};

}  // namespace quorelle
