#pragma once

#include <vector>

#include "InputEvent.h"
#include "TouchpadDescription.h"

struct mtdev;

namespace quorelle::multitouch {

// Turns the reports of a pad that sends every finger anew in each report, without slots
// (multitouch protocol A, fingers separated by SYN_MT_REPORT), into slots and tracking ids,
// as libmtdev does for the other Linux input stacks. Pure translation: it reads no device.
class ProtocolATranslator {
  public:
    // The slots the translated reports use; no touchpad senses more fingers.
    static constexpr int kSlotCount = 10;

    // For a pad with the multitouch axes of `description`.
    explicit ProtocolATranslator(const TouchpadDescription& description);
    ProtocolATranslator(const ProtocolATranslator&) = delete;
    ProtocolATranslator& operator=(const ProtocolATranslator&) = delete;
    ~ProtocolATranslator();

    // Takes one event; a SYN_REPORT returns the whole report in slots, timed by it.
    std::vector<InputEvent> translate(const InputEvent& event);

  private:
    mtdev* translator_;
};

}  // namespace quorelle::multitouch
