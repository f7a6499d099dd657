#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSocketNotifier;
struct wl_display;
struct wl_interface;
struct wl_registry;

namespace quorelle {

// A connection of our own to the Wayland compositor, with the globals it offers. Requests are
// sent by the protocol clients through the display(); events are dispatched on the main thread,
// from the event loop once dispatchFromEventLoop() was called, and within roundTrip().
//
// Nothing here waits for the compositor without a deadline: the helper runs its actions on the
// main thread, and a compositor that stops answering must not stop the helper with it.
class WaylandDisplay {
  public:
    using Clock = std::chrono::steady_clock;

    struct Global {
        std::uint32_t name;
        std::string interface;
        std::uint32_t version;
    };

    // How long the compositor gets to list its globals and answer the first requests.
    static constexpr std::chrono::milliseconds kStartTimeLimit{1000};

    // Null when no compositor answers at $WAYLAND_DISPLAY (or at `socketName`) in time.
    static std::unique_ptr<WaylandDisplay> connect(
        const std::optional<std::string>& socketName = std::nullopt);
    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;
    ~WaylandDisplay();

    wl_display* display() const { return display_; }
    const std::vector<Global>& globals() const { return globals_; }
    bool offers(std::string_view interface) const;

    // Binds the first global of the interface, at its version or `maxVersion` if that is lower;
    // null when the compositor does not offer it.
    void* bind(const wl_interface& interface, std::uint32_t maxVersion);

    // Sends everything queued and dispatches events until the compositor has answered all
    // requests sent before, or until the deadline; false when it did not answer in time or the
    // connection failed.
    bool roundTrip(Clock::time_point deadline);
    // Sends the requests queued so far without waiting.
    void flush();
    // From now on dispatches the compositor's events as they come, on the main thread.
    void dispatchFromEventLoop();
    bool hasFailed() const;

  private:
    explicit WaylandDisplay(wl_display* display);

    static void announceGlobal(void* data, wl_registry* registry, std::uint32_t name,
                               const char* interface, std::uint32_t version);
    static void removeGlobal(void* data, wl_registry* registry, std::uint32_t name);
    void dispatchArrivedEvents();

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    std::vector<Global> globals_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorelle
