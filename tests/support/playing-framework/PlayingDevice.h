#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/monitor/MultitouchFramework.h"

namespace quorelle::test {

// The one trackpad of a framework library that plays frames of its own once started, on a
// thread of its own as a real device would. A library built on it defines makePlayingDevice()
// and gets the framework's four functions from PlayingFramework.cpp.
class PlayingDevice {
  public:
    PlayingDevice() = default;
    PlayingDevice(const PlayingDevice&) = delete;
    PlayingDevice& operator=(const PlayingDevice&) = delete;
    virtual ~PlayingDevice() = default;

    void setCallback(MTContactFrameCallback callback) { callback_.store(callback); }

    void start() {
        if (!player_.joinable()) {
            isStopping_ = false;
            player_ = std::thread(&PlayingDevice::play, this);
        }
    }

    // Waits for the player to finish; a player that runs until stopped checks isStopping().
    void stop() {
        isStopping_ = true;
        if (player_.joinable()) {
            player_.join();
        }
    }

  protected:
    // Runs on the device's thread from start() on.
    virtual void play() = 0;

    bool isStopping() const { return isStopping_; }

    void deliver(const ContactFrame& frame);

  private:
    std::atomic<MTContactFrameCallback> callback_{nullptr};
    std::atomic<bool> isStopping_{false};
    std::thread player_;
    std::vector<std::byte> records_;
};

// Defined by each library: its device.
PlayingDevice* makePlayingDevice();

}  // namespace quorelle::test
