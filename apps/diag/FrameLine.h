#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "quorelle/gesture/ContactFrame.h"

namespace quorelle::diag {

// Asks the recognizer to release its held-back double tap, as the monitor's timer does.
struct FlushDirective {
    double at;
    bool force;
};

// Why a line is not valid, naming the offending member.
struct FrameLineError {
    std::string message;
};

using FrameLine = std::variant<ContactFrame, FlushDirective, FrameLineError>;

// Reads one line of a recording: a line with a "flush" member is a flush directive, any
// other object a contact frame. Only "timestamp" and "flush" are required; other members
// left out, or null, read as 0 (force as false), and unknown members are ignored.
FrameLine parseFrameLine(std::string_view line);

// Writes a frame as one line that parseFrameLine reads back; an empty frame has no
// "contacts" member. A contact value that is a float widened to a double is written as the
// shortest text that reads back as that float.
std::string formatFrameLine(const ContactFrame& frame);

}  // namespace quorelle::diag
