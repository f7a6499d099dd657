// Plays a real touchpad through uinput for the tests that run on a real kernel.
//
//   quorelle-touchpad-player PAD < COMMANDS
//
// PAD is magicTrackpad2, synapticsPs2 or elanI2c. Each line of standard input is one command,
// answered with "player: done N" (N counting from 1) once played, or "player: failed N ..."
// and exit status 1:
//   create | destroy                 the touchpad appears or disappears
//   wait-reader                      wait until another process has the touchpad open
//   tap CORNER COUNT [KIND]          KIND: finger (default), palmTool, large, pastEdge
//   tap-beside-resting CORNER COUNT  taps while another finger rests in the middle
//   overflow PID                     overrun the kernel's buffer for the stopped reader PID
//   pause SECONDS
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "RealTouchpads.h"
#include "TouchPlayer.h"
#include "UinputTouchpad.h"

namespace {

using namespace quorelle::kerneltest;
namespace test = quorelle::multitouch::test;

struct PadModel {
    quorelle::multitouch::TouchpadDescription description;
    TouchpadIdentity identity;
};

PadModel padModelNamed(const std::string& name) {
    if (name == "magicTrackpad2") {
        return {test::appleMagicTrackpad2(),
                {"Apple Inc. Magic Trackpad 2", BUS_BLUETOOTH, 0x004c, 0x0265}};
    }
    if (name == "synapticsPs2") {
        return {test::synapticsPs2(), {"SynPS/2 Synaptics TouchPad", BUS_I8042, 0x0002, 0x0007}};
    }
    if (name == "elanI2c") {
        return {test::elanWithoutResolution(),
                {"ELAN0501:00 04F3:3060 Touchpad", BUS_I2C, 0x04f3, 0x3060}};
    }
    throw std::invalid_argument("no touchpad named " + name);
}

// The /proc/PID/fd entries of other processes that have `node` open.
std::set<std::filesystem::path> openersOf(const std::filesystem::path& node) {
    const std::string self = std::to_string(getpid());
    std::set<std::filesystem::path> openers;
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = process.path().filename();
        if (pid == self || pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code fdError;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", fdError)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(fd.path(), linkError) == node) {
                openers.insert(fd.path());
            }
        }
    }
    return openers;
}

// Waits until another process keeps the touchpad open. The multitouch library opens a pad
// twice: briefly to describe it, then for its reader; what is seen in two looks 200 ms apart
// is the reader.
void waitForReader(const UinputTouchpad& touchpad) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::set<std::filesystem::path> seen;
    while (true) {
        const auto openers = openersOf(touchpad.eventNode());
        if (std::ranges::any_of(openers, [&](const auto& fd) { return seen.contains(fd); })) {
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("nobody opened " + touchpad.eventNode());
        }
        seen = openers;
        std::this_thread::sleep_for(200ms);
    }
}

TouchKind touchKindNamed(const std::string& name) {
    if (name.empty() || name == "finger") {
        return TouchKind::finger;
    }
    if (name == "palmTool") {
        return TouchKind::palmTool;
    }
    if (name == "large") {
        return TouchKind::large;
    }
    if (name == "pastEdge") {
        return TouchKind::pastEdge;
    }
    throw std::invalid_argument("no touch kind named " + name);
}

class Session {
  public:
    explicit Session(PadModel model) : model_(std::move(model)) {}

    void run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "create") {
            player_.reset();
            touchpad_ = std::make_unique<UinputTouchpad>(model_.description, model_.identity);
            player_ = std::make_unique<TouchPlayer>(*touchpad_);
            std::cout << "player: created " << touchpad_->eventNode() << "\n";
        } else if (command == "destroy") {
            player_.reset();
            touchpad_.reset();
        } else if (command == "pause") {
            double seconds = 0;
            words >> seconds;
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        } else {
            runOnTouchpad(command, words);
        }
    }

  private:
    void runOnTouchpad(const std::string& command, std::istringstream& words) {
        if (!touchpad_) {
            throw std::runtime_error("there is no touchpad to " + command);
        }
        TouchPlayer& player = *player_;
        std::string corner;
        int count = 0;
        if (command == "wait-reader") {
            waitForReader(*touchpad_);
        } else if (command == "tap") {
            std::string kind;
            words >> corner >> count >> kind;
            player.tap(padCornerNamed(corner), count, touchKindNamed(kind));
        } else if (command == "tap-beside-resting") {
            words >> corner >> count;
            player.tapBesideRestingFinger(padCornerNamed(corner), count);
        } else if (command == "overflow") {
            pid_t reader = 0;
            words >> reader;
            player.overflowReader(reader);
        } else {
            throw std::invalid_argument("unknown command " + command);
        }
    }

    PadModel model_;
    std::unique_ptr<UinputTouchpad> touchpad_;
    std::unique_ptr<TouchPlayer> player_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorelle-touchpad-player magicTrackpad2|synapticsPs2|elanI2c\n";
        return 64;
    }
    int number = 0;
    try {
        Session session(padModelNamed(argv[1]));
        std::string line;
        while (std::getline(std::cin, line)) {
            ++number;
            session.run(line);
            std::cout << "player: done " << number << std::endl;
        }
    } catch (const std::exception& error) {
        std::cout << "player: failed " << number << " " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
