// A multitouch framework library with one trackpad that plays, once started, a double tap in
// the top-left corner and then a touch in the middle that lets the held-back double tap go,
// and falls silent.

#include <vector>

#include "PlayingDevice.h"
#include "support/FrameBuilder.h"

namespace quorelle::test {
namespace {

constexpr std::int32_t kDeviceID = 3;

class DoubleTapDevice final : public PlayingDevice {
  private:
    void play() override {
        for (const ContactFrame& frame : script()) {
            deliver(frame);
        }
    }

    static std::vector<ContactFrame> script() {
        std::vector<ContactFrame> frames;
        addTouch(frames, 1, {0.1, 0.9}, 100.0);
        addTouch(frames, 2, {0.1, 0.9}, 100.3);
        addTouch(frames, 3, {0.5, 0.5}, 100.8);
        return frames;
    }

    // Three frames of one finger 40 ms long, then the empty frame that shows it lifted.
    static void addTouch(std::vector<ContactFrame>& frames, std::int32_t identifier,
                         TrackpadPoint position, double start) {
        for (int step = 0; step < 3; ++step) {
            frames.push_back({kDeviceID,
                              static_cast<std::int32_t>(frames.size() + 1),
                              start + 0.02 * step,
                              {fingertip(identifier, position, step == 0 ? 3 : 4)}});
        }
        frames.push_back(
            {kDeviceID, static_cast<std::int32_t>(frames.size() + 1), start + 0.06, {}});
    }
};

}  // namespace

PlayingDevice* makePlayingDevice() {
    return new DoubleTapDevice;
}

}  // namespace quorelle::test
