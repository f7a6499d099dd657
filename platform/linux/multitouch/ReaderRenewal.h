#pragma once

#include <vector>

#include "InputEvent.h"
#include "PadState.h"

namespace quorelle::multitouch {

// After a grab, the pad's other readers (the desktop) still hold the values they saw before
// it: the kernel passes on only changes, so a value that changed during the grab and then
// stays the same never reaches them, and a new touch that lands where the last one did would
// begin with their old position and pressure. Written to the pad itself, these events pass
// every value of every slot without a touch, and the pad's own axes while nothing touches it,
// to all its readers twice, each time far enough from the last to pass the kernel's fuzz: once
// changed, once as it is. Every reader then holds what the kernel holds, and none acts on the
// values of a slot without a touch.
std::vector<InputEvent> renewalEvents(const PadState& state);

}  // namespace quorelle::multitouch
