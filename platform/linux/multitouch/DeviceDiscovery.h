#pragma once

#include <memory>
#include <vector>

#include "OpenFailureLog.h"
#include "TouchpadDevice.h"
#include "TouchpadNode.h"

namespace quorelle::multitouch {

// The event nodes udev marks as touchpads, in node order. Empty when udev is not available.
std::vector<TouchpadNode> discoverTouchpadNodes();

// The touchpads among `nodes` whose multitouch reports can be read: each is opened to read
// its description, then closed until it is started. A node that cannot be opened, or whose
// reports cannot be read, is skipped and reported to `log` with the reason; the copy of a pad
// made for the desktop is skipped without a word.
std::vector<std::unique_ptr<TouchpadDevice>> openTouchpads(const std::vector<TouchpadNode>& nodes,
                                                           OpenFailureLog& log);

}  // namespace quorelle::multitouch
