#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "UinputTouchpad.h"

namespace quorelle::kerneltest {

// Where a touch lands: a little inside a corner, or the middle of the pad.
enum class PadPlace { topLeft, topRight, bottomLeft, bottomRight, middle };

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
// driver would send it. Motion moves a few millimetres a frame, a frame every 10 ms.
class TouchPlayer {
  public:
    explicit TouchPlayer(UinputTouchpad& touchpad) : touchpad_(touchpad) {}

    // `count` quick taps of one touch at `place`.
    void tap(PadPlace place, int count, TouchKind kind);
    // `count` taps in `corner` while another finger rests in the middle of the pad.
    void tapBesideRestingFinger(PadPlace corner, int count);
    // A finger at `place` and, 20 ms later, one in the middle, both lifting 60 ms after.
    void tapWithTwoFingers(PadPlace place);
    // A finger that lands at `place` and moves a third of the way to the middle.
    void swipe(PadPlace place);
    // A finger at `place` that presses the pad's button and lets go, then lifts. Says when
    // it pressed, in microseconds of CLOCK_MONOTONIC: "player: pressed 1234567".
    void click(PadPlace place);
    // A finger at `place` that stays until lift().
    void hold(PadPlace place);
    void lift();
    // A finger in the middle that moves one unit `frames` times, a frame every 10 ms, each
    // frame awaited on the pad's copy at `copyNode`. Says how long the frames took to get
    // there, from before the pad's write to the copy's report, in microseconds:
    // "player: forwarded 2000 frames, median 150 p99 309 max 512 us".
    void measureForwarding(const std::string& copyNode, int frames);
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

    Contact contactAt(PadPlace place, int slot, TouchKind kind) const;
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

PadPlace padPlaceNamed(std::string_view name);

}  // namespace quorelle::kerneltest
