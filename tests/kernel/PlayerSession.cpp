/*
 * Interprets one line at a time: the first word picks the command, and the remaining words are
 * read from the same stream as its arguments. Creating, destroying and pausing are handled at
 * once; everything else is passed on to a second step that requires a touchpad.
 */
#include "PlayerSession.h"

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "ReaderWait.h"

namespace quorelle::kerneltest {

namespace {

TouchKind touchKindNamed(const std::string& name) {
    // The kind is optional: "tap topLeft 3" leaves it empty and plays fingertips.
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

}  // namespace

void PlayerSession::run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "create") {
        // The player refers to the touchpad, so it goes before the assignment below destroys the
        // old one. The new device is made first, so a second "create" has both for a moment.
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

void PlayerSession::runOnTouchpad(const std::string& command, std::istringstream& words) {
    // Checked before the command is recognised, so even an unknown word gets this error while no
    // touchpad exists.
    if (!touchpad_) {
        throw std::runtime_error("there is no touchpad to " + command);
    }
    TouchPlayer& player = *player_;
    std::string corner;
    int count = 0;
    if (command == "wait-reader") {
        waitForReader(touchpad_->eventNode());
    } else if (command == "tap") {
        std::string kind;
        words >> corner >> count >> kind;
        player.tap(padCornerNamed(corner), count, touchKindNamed(kind));
    } else if (command == "tap-middle") {
        player.tapMiddle();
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

}  // namespace quorelle::kerneltest
