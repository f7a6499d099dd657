#pragma once

#include <sys/types.h>

#include <string_view>

#include "UinputTouchpad.h"

namespace quorelle::kerneltest {

enum class PadCorner { topLeft, topRight, bottomLeft, bottomRight };

// How a touch meets the pad.
enum class TouchKind {
    // A fingertip, a little inside the corner.
    finger,
    // A fingertip the pad itself reports as a palm (MT_TOOL_PALM).
    palmTool,
    // A touch as large as the pad can report: a palm on a pad that cannot tell one.
    large,
    // A fingertip just past the corner's edges, beyond the range the pad declares.
    pastEdge,
};

// Plays touches on a touchpad at the pace of a hand: taps of 60 ms, 60 ms apart (well inside the
// third-tap window even when the machine is slow), each report a frame of its own as the pad's
// driver would send it.
class TouchPlayer {
  public:
    explicit TouchPlayer(UinputTouchpad& touchpad) : touchpad_(touchpad) {}

    // `count` quick taps of one touch in `corner`.
    void tap(PadCorner corner, int count, TouchKind kind);
    // `count` taps in `corner` while another finger rests in the middle of the pad.
    void tapBesideRestingFinger(PadCorner corner, int count);
    // One tap in the middle of the pad, outside every corner.
    void tapMiddle();
    // A finger moving in the middle of the pad while `reader` is stopped, for far more frames
    // than the kernel keeps for a reader, so that the reader finds SYN_DROPPED; the finger
    // lifts after the reader runs again.
    void overflowReader(pid_t reader);

  private:
    struct Contact {
        int slot = 0;
        int x = 0;
        int y = 0;
        TouchKind kind = TouchKind::finger;
    };

    Contact contactIn(PadCorner corner, int slot, TouchKind kind) const;
    Contact contactInMiddle(int slot) const;
    void put(const Contact& contact);
    void move(const Contact& contact);
    void lift(int slot);
    void setFingerCount(int count);
    void emitIfReported(unsigned int code, int value);

    UinputTouchpad& touchpad_;
    int nextTrackingID_ = 1;
    int fingerCount_ = 0;
};

PadCorner padCornerNamed(std::string_view name);

}  // namespace quorelle::kerneltest
