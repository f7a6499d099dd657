#pragma once

#include <cstdint>
#include <functional>

#include "quorelle/gesture/ContactFrame.h"
#include "quorelle/ports/MainQueue.h"

namespace quorelle {

// The process-wide side of the framework binding. The framework calls appContactCallback on
// its own thread for every frame of every device; the callback copies the records into a
// ContactFrame and posts it to the main queue, where the current sink, if any, receives it.

using ContactSink = std::function<void(const ContactFrame&)>;

// The queue frames are posted to. Set before any device is started; frames that arrive while
// none is set are dropped.
void setAppContactQueue(MainQueue* queue);

// Main thread only. An empty sink drops every frame that reaches the main thread from now on,
// including frames already posted.
void setAppContactSink(ContactSink sink);

// Matches MTContactFrameCallback; always returns 0.
std::int32_t appContactCallback(std::int32_t device, const void* contacts, std::int32_t count,
                                double timestamp, std::int32_t frame);

}  // namespace quorelle
