#pragma once

#include <map>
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

// The fuzz of each axis of the touchpad open as `fd` as libinput's udev rules keep it, by
// absolute code: they move the kernel's fuzz into udev properties (LIBINPUT_FUZZ_<code>) and set
// the kernel's to zero. Empty where udev or those rules are not there.
std::map<unsigned int, int> libinputFuzzOf(int fd);

}  // namespace quorelle::multitouch
