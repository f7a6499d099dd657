#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "PadModel.h"
#include "TouchPlayer.h"
#include "UinputTouchpad.h"

namespace quorelle::kerneltest {

// Runs the player's commands, one line each, on the touchpad of one model, which exists
// between "create" and "destroy". A command that cannot be played throws.
class PlayerSession {
  public:
    explicit PlayerSession(PadModel model) : model_(std::move(model)) {}

    void run(const std::string& line);

  private:
    void runOnTouchpad(const std::string& command, std::istringstream& words);

    PadModel model_;
    std::unique_ptr<UinputTouchpad> touchpad_;
    std::unique_ptr<TouchPlayer> player_;
};

}  // namespace quorelle::kerneltest
