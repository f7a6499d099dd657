#pragma once

#include <variant>
#include <vector>

#include "quorelle/ports/KeyEventPoster.h"

namespace quorelle::test {

using PostedEvent = std::variant<KeyEvent, MediaKeyEvent, EvdevKeyEvent>;

// Keeps every posted event, keyboard, media and evdev keys in one list, in posting order.
class RecordingKeyEventPoster : public KeyEventPoster {
  public:
    void postKey(const KeyEvent& event) override { events.emplace_back(event); }
    void postMediaKey(const MediaKeyEvent& event) override { events.emplace_back(event); }
    void postEvdevKey(const EvdevKeyEvent& event) override { events.emplace_back(event); }

    std::vector<PostedEvent> events;
};

}  // namespace quorelle::test
