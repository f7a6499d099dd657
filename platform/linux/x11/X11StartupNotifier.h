#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "StartupNotifier.h"
#include "XcbServerClock.h"
#include "quorelle/ports/MainQueue.h"

namespace quorelle {

// Announces launches by freedesktop.org's startup-notification protocol. Before a program
// starts, a "new:" message on the root window opens a startup sequence whose ID ends in
// "_TIME" and the server time of the launch; the program gets the ID as DESKTOP_STARTUP_ID,
// names it on its first window and ends the sequence. Window managers that keep new windows
// from stealing the focus compare that time with the person's last input elsewhere, so the
// window of a program started for a tap comes to the front. A program that could not be
// started ends its sequence at once ("remove:"); one that never ends its own ends it
// kLongestStartup later, so the desktop's busy feedback does not stay. Main thread only.
class X11StartupNotifier final : public StartupNotifier {
  public:
    static constexpr std::chrono::seconds kLongestStartup{30};

    // Null when no X server answers.
    static std::unique_ptr<X11StartupNotifier> connect(
        MainQueue& queue, const std::optional<std::string>& displayName = std::nullopt);

    std::optional<std::string> beginStartup(const StartupRequest& request) override;
    void startupFailed(const std::string& identifier) override;

  private:
    X11StartupNotifier(MainQueue& queue, std::unique_ptr<XcbServerClock> clock,
                       std::uint32_t beginAtom, std::uint32_t continuationAtom);

    std::string newIdentifier(const StartupRequest& request);
    void send(const std::string& message);

    MainQueue& queue_;
    std::unique_ptr<XcbServerClock> clock_;
    std::uint32_t beginAtom_;
    std::uint32_t continuationAtom_;
    unsigned long sequence_ = 0;
    // The pending ends of sequences hold it weakly: they end nothing once it has gone.
    std::shared_ptr<X11StartupNotifier*> self_ = std::make_shared<X11StartupNotifier*>(this);
};

}  // namespace quorelle
