#pragma once

#include <QWidget>
#include <chrono>
#include <functional>

namespace quorelle {

// Runs `work` once, just after the shown window's first frame has been painted and handed to
// the display. A window shown minimised has no frame to wait for, so its work runs on the next
// turn of the event loop; one that the desktop never exposes (shown on another workspace) has
// its work run after `deadline`.
void afterFirstFrame(QWidget& window, std::chrono::milliseconds deadline,
                     std::function<void()> work);

}  // namespace quorelle
