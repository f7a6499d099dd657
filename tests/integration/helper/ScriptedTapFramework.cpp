// A multitouch framework library with one trackpad that plays the taps a test asks for. The
// test writes lines such as "2 topLeft" (a double tap in that corner) into the named pipe whose
// path is in QUORELLE_SCRIPTED_TAPS; each line is played at once as the frames of that many
// quick taps. Frames are stamped from the monotonic clock, later than anything played before,
// so that taps of two lines never join into one gesture.
//
// When QUORELLE_SCRIPTED_TAPS names a folder, the pad is one that several programs read at
// once, as the application and the helper both read the real touchpad: each started device
// makes a pipe of its own in the folder (removed when it stops), and the test writes every tap
// into each of them.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "PlayingDevice.h"
#include "support/FrameBuilder.h"

namespace quorelle::test {
namespace {

constexpr std::int32_t kDeviceID = 5;
constexpr double kTapSpacing = 0.12;
constexpr double kPauseBetweenLines = 1.0;
constexpr int kStopCheckMilliseconds = 50;

const std::map<std::string, TrackpadPoint> kCornerPositions{
    {"topLeft", {0.1, 0.9}},
    {"topRight", {0.9, 0.9}},
    {"bottomLeft", {0.1, 0.1}},
    {"bottomRight", {0.9, 0.1}},
};

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class TapPipeDevice final : public PlayingDevice {
  private:
    void play() override {
        const char* setting = std::getenv("QUORELLE_SCRIPTED_TAPS");
        if (setting == nullptr) {
            return;
        }
        const std::filesystem::path path = pipePath(setting);
        // Opened for writing too, so that the pipe never reads as closed between two writers.
        const int pipe = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (pipe < 0) {
            return;
        }
        std::string pending;
        while (!isStopping()) {
            pollfd readable{pipe, POLLIN, 0};
            if (poll(&readable, 1, kStopCheckMilliseconds) <= 0) {
                continue;
            }
            char buffer[256];
            const ssize_t count = read(pipe, buffer, sizeof buffer);
            if (count <= 0) {
                continue;
            }
            pending.append(buffer, static_cast<std::size_t>(count));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                playCommand(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
        close(pipe);
        if (path != setting) {
            std::filesystem::remove(path);
        }
    }

    // The pipe itself, or a new pipe of this device's own in the folder of a shared pad.
    static std::filesystem::path pipePath(const std::filesystem::path& setting) {
        if (!std::filesystem::is_directory(setting)) {
            return setting;
        }
        static std::atomic<int> devicesStarted{0};
        const std::filesystem::path own =
            setting / (std::to_string(getpid()) + "." + std::to_string(++devicesStarted));
        mkfifo(own.c_str(), 0600);
        return own;
    }

    void playCommand(const std::string& command) {
        std::istringstream words(command);
        int taps = 0;
        std::string corner;
        words >> taps >> corner;
        const auto position = kCornerPositions.find(corner);
        if (taps <= 0 || position == kCornerPositions.end()) {
            return;
        }
        const double start = std::max(monotonicSeconds(), lastTimestamp_ + kPauseBetweenLines);
        for (int tap = 0; tap < taps; ++tap) {
            playTap(position->second, start + kTapSpacing * tap);
        }
    }

    // Three frames of one finger 40 ms long, then the empty frame that shows it lifted.
    void playTap(TrackpadPoint position, double start) {
        const std::int32_t identifier = ++lastIdentifier_;
        for (int step = 0; step < 3; ++step) {
            deliverFrame({kDeviceID,
                          ++lastFrame_,
                          start + 0.02 * step,
                          {fingertip(identifier, position, step == 0 ? 3 : 4)}});
        }
        deliverFrame({kDeviceID, ++lastFrame_, start + 0.06, {}});
    }

    void deliverFrame(const ContactFrame& frame) {
        lastTimestamp_ = frame.timestamp;
        deliver(frame);
    }

    double lastTimestamp_ = 0;
    std::int32_t lastIdentifier_ = 0;
    std::int32_t lastFrame_ = 0;
};

}  // namespace

PlayingDevice* makePlayingDevice() {
    return new TapPipeDevice;
}

}  // namespace quorelle::test
