#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PadCase.h"
#include "ReportingPad.h"
#include "quorelle/gesture/ContactFrame.h"

namespace quorelle::multitouch::test {

// Where a test's contacts come from: its normalised points as they are, or the frames the
// helper makes of a real pad's reports of them.
struct ContactSource {
    std::string name;
    std::optional<PadCase> pad;
};

inline void PrintTo(const ContactSource& source, std::ostream* out) {
    *out << source.name;
}

// The normalised points and every real pad; for a test of two fingers at once, without the
// pads that sense one.
inline std::vector<ContactSource> contactSources(bool needsTwoFingers = false) {
    std::vector<ContactSource> sources{{"Normalised", std::nullopt}};
    for (PadCase& pad : everyRealTouchpad()) {
        if (!needsTwoFingers || pad.description.reporting != ContactReporting::singleTouch) {
            sources.push_back({pad.name, std::move(pad)});
        }
    }
    return sources;
}

// A test's frames as one source delivers them: each device's through a pad of its own, as
// the helper reads each device apart.
class ReportedFrames {
  public:
    explicit ReportedFrames(const ContactSource& source) : pad_(source.pad) {}

    ContactFrame of(const ContactFrame& frame) {
        if (!pad_) {
            return frame;
        }
        auto found = pads_.find(frame.deviceID);
        if (found == pads_.end()) {
            found = pads_.try_emplace(frame.deviceID, frame.deviceID, *pad_).first;
        }
        return found->second.report(frame);
    }

  private:
    std::optional<PadCase> pad_;
    std::map<std::int32_t, ReportingPad> pads_;
};

}  // namespace quorelle::multitouch::test
