// Feeds a recording to what `quorelle-diag replay` does with it: every line parsed, until the
// first invalid one, and every frame and flush played through a recognizer whose events are
// written out as lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "EventLine.h"
#include "FrameLine.h"
#include "FuzzCheck.h"
#include "SameContact.h"
#include "quorelle/gesture/TrackpadGestureRecognizer.h"

namespace {

using namespace quorelle;
using fuzz::require;

// A recorded frame must replay as the frame that was recorded.
void checkRecordedFormRoundTrips(const ContactFrame& frame) {
    // The result needs a name of its own: the pointer that get_if returns below points into it.
    const diag::FrameLine reread = diag::parseFrameLine(diag::formatFrameLine(frame));
    const auto* again = std::get_if<ContactFrame>(&reread);
    require(again != nullptr, "a formatted frame parses as a frame");
    // Times go through sameNumber because a timestamp that is not a number must count as kept, and
    // == would refuse it.
    require(again->deviceID == frame.deviceID && again->frame == frame.frame &&
                fuzz::sameNumber(again->timestamp, frame.timestamp),
            "a formatted frame keeps its header");
    // With both ends given, a lost or added contact fails the check. The reread contact comes
    // first, as sameContact expects: only the original decides whether comparing as floats is
    // enough. A float 0.1 widened to 0.10000000149 may come back as the double 0.1 and still pass.
    require(std::equal(again->contacts.begin(), again->contacts.end(), frame.contacts.begin(),
                       frame.contacts.end(), fuzz::sameContact),
            "a formatted frame keeps its contacts");
}

void replay(TrackpadGestureRecognizer& recognizer, const diag::FrameLine& line) {
    if (const auto* frame = std::get_if<ContactFrame>(&line)) {
        checkRecordedFormRoundTrips(*frame);
        for (const RecognizerEvent& event : recognizer.ingest(*frame)) {
            require(!diag::eventLine(event).dump().empty(), "every event is written");
        }
    } else if (const auto* flush = std::get_if<diag::FlushDirective>(&line)) {
        for (const TrackpadGesture& gesture :
             recognizer.flushPendingDoubleTap(flush->at, flush->force)) {
            require(!diag::gestureLine(gesture).dump().empty(), "every gesture is written");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view recording(reinterpret_cast<const char*>(data), size);
    // One recognizer serves all lines of an input, so gestures can build up across frames, and a
    // new one per input keeps a crash reproducible from that input alone.
    TrackpadGestureRecognizer recognizer(RecognizerConfiguration::standard());
    while (!recording.empty()) {
        // For "ab\ncd" the first end is 2 and three characters go. Then find returns npos, end
        // becomes 2 again, and the second min stops the removal at the end of the text.
        const std::size_t end = std::min(recording.find('\n'), recording.size());
        const std::string_view line = recording.substr(0, end);
        recording.remove_prefix(std::min(end + 1, recording.size()));
        // The line is already removed from the recording here, so continue cannot loop forever.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
            continue;
        }
        const diag::FrameLine parsed = diag::parseFrameLine(line);
        if (const auto* error = std::get_if<diag::FrameLineError>(&parsed)) {
            require(!error->message.empty(), "a rejected line says why");
            return 0;
        }
        replay(recognizer, parsed);
    }
    return 0;
}
