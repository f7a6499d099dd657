/*
 * Plays gestures as slot-based multitouch frames: each gesture computes contacts from the pad's
 * axis ranges, puts them down, sleeps and lifts them. Putting and lifting share a finger count,
 * from which the touch and tool keys are derived, and both end with a report that closes the
 * frame. The sleeps block the calling thread. A gesture that runs to its end has lifted all its
 * fingers, so the next one starts on an empty pad.
 */
#include "TouchPlayer.h"

#include <linux/input.h>
#include <signal.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorelle::kerneltest {

namespace {

using namespace std::chrono_literals;

constexpr auto kTapHold = 60ms;
constexpr auto kTapGap = 60ms;
// Far more frames than the largest evdev client buffer (a few thousand events) holds.
constexpr int kOverflowFrames = 4000;
// How far inside a corner a fingertip lands, and how far past it an edge touch reads, as
// fractions of the axis range.
constexpr double kCornerInset = 0.08;
constexpr double kPastEdge = 0.02;
// Where a fingertip and a palm lie on a touch size or pressure axis: a fingertip touches
// about 8 mm, or presses with about a quarter of the pressure range.
constexpr double kFingertipTouch = 0.37;
constexpr double kFingertipPressure = 0.25;

int along(const multitouch::AxisRange& range, double fraction) {
    return range.minimum +
           static_cast<int>(fraction * static_cast<double>(range.maximum - range.minimum));
}

// The 0 for an absent axis is only a filler, since emitIfReported drops values for axes the pad
// does not declare.
int sizeValue(const std::optional<multitouch::AxisRange>& range, double fingertip, TouchKind kind) {
    if (!range) {
        return 0;
    }
    return kind == TouchKind::large ? range->maximum : along(*range, fingertip);
}

}  // namespace

PadCorner padCornerNamed(std::string_view name) {
    if (name == "topLeft") {
        return PadCorner::topLeft;
    }
    if (name == "topRight") {
        return PadCorner::topRight;
    }
    if (name == "bottomLeft") {
        return PadCorner::bottomLeft;
    }
    if (name == "bottomRight") {
        return PadCorner::bottomRight;
    }
    throw std::invalid_argument("no corner named " + std::string(name));
}

TouchPlayer::Contact TouchPlayer::contactIn(PadCorner corner, int slot, TouchKind kind) const {
    const multitouch::TouchpadDescription& description = touchpad_.description();
    // A negative inset moves the touch outwards on either side: with both axes from 0 to 1000, a
    // pastEdge touch in topRight reads x 1020 and y -20.
    const double inset = kind == TouchKind::pastEdge ? -kPastEdge : kCornerInset;
    const bool left = corner == PadCorner::topLeft || corner == PadCorner::bottomLeft;
    // The kernel's Y axis grows downwards: the top edge is its minimum.
    const bool top = corner == PadCorner::topLeft || corner == PadCorner::topRight;
    return {.slot = slot,
            .x = along(*description.positionX, left ? inset : 1 - inset),
            .y = along(*description.positionY, top ? inset : 1 - inset),
            .kind = kind};
}

TouchPlayer::Contact TouchPlayer::contactInMiddle(int slot) const {
    const multitouch::TouchpadDescription& description = touchpad_.description();
    return {.slot = slot,
            .x = along(*description.positionX, 0.5),
            .y = along(*description.positionY, 0.5),
            .kind = TouchKind::finger};
}

void TouchPlayer::emitIfReported(unsigned int code, int value) {
    if (touchpad_.reports(EV_ABS, code)) {
        touchpad_.emit(EV_ABS, code, value);
    }
}

// Sends every key each time, so going from one finger to two releases BTN_TOOL_FINGER and presses
// BTN_TOOL_DOUBLETAP in the same frame. It does not close the frame; the caller must.
void TouchPlayer::setFingerCount(int count) {
    fingerCount_ = count;
    touchpad_.emit(EV_KEY, BTN_TOUCH, count > 0 ? 1 : 0);
    touchpad_.emit(EV_KEY, BTN_TOOL_FINGER, count == 1 ? 1 : 0);
    touchpad_.emit(EV_KEY, BTN_TOOL_DOUBLETAP, count == 2 ? 1 : 0);
    touchpad_.emit(EV_KEY, BTN_TOOL_TRIPLETAP, count == 3 ? 1 : 0);
}

// The slot has to be selected first, because the tracking ID and the contact values after it apply
// to the current slot. A fresh tracking ID marks a new touch. Nothing is reported here: the
// closing move adds the position and ends the frame, so the touch arrives whole.
void TouchPlayer::put(const Contact& contact) {
    const multitouch::TouchpadDescription& description = touchpad_.description();
    touchpad_.emit(EV_ABS, ABS_MT_SLOT, contact.slot);
    touchpad_.emit(EV_ABS, ABS_MT_TRACKING_ID, nextTrackingID_++);
    emitIfReported(ABS_MT_TOOL_TYPE,
                   contact.kind == TouchKind::palmTool ? MT_TOOL_PALM : MT_TOOL_FINGER);
    emitIfReported(ABS_MT_TOUCH_MAJOR,
                   sizeValue(description.touchMajor, kFingertipTouch, contact.kind));
    emitIfReported(ABS_MT_TOUCH_MINOR,
                   sizeValue(description.touchMinor, kFingertipTouch, contact.kind));
    emitIfReported(ABS_MT_PRESSURE,
                   sizeValue(description.pressure, kFingertipPressure, contact.kind));
    emitIfReported(ABS_PRESSURE,
                   sizeValue(description.padPressure, kFingertipPressure, contact.kind));
    setFingerCount(fingerCount_ + 1);
    move(contact);
}

void TouchPlayer::move(const Contact& contact) {
    // Selected again because overflowReader also calls this without a put before each frame.
    touchpad_.emit(EV_ABS, ABS_MT_SLOT, contact.slot);
    touchpad_.emit(EV_ABS, ABS_MT_POSITION_X, contact.x);
    touchpad_.emit(EV_ABS, ABS_MT_POSITION_Y, contact.y);
    touchpad_.emit(EV_ABS, ABS_X, contact.x);
    touchpad_.emit(EV_ABS, ABS_Y, contact.y);
    touchpad_.report();
}

void TouchPlayer::lift(int slot) {
    touchpad_.emit(EV_ABS, ABS_MT_SLOT, slot);
    // A tracking ID of -1 ends the contact in the selected slot.
    touchpad_.emit(EV_ABS, ABS_MT_TRACKING_ID, -1);
    setFingerCount(fingerCount_ - 1);
    // ABS_PRESSURE belongs to the whole pad, so it falls to 0 only with the last finger.
    if (fingerCount_ == 0) {
        emitIfReported(ABS_PRESSURE, 0);
    }
    touchpad_.report();
}

void TouchPlayer::tap(PadCorner corner, int count, TouchKind kind) {
    for (int index = 0; index < count; ++index) {
        put(contactIn(corner, 0, kind));
        std::this_thread::sleep_for(kTapHold);
        lift(0);
        std::this_thread::sleep_for(kTapGap);
    }
}

void TouchPlayer::tapMiddle() {
    put(contactInMiddle(0));
    std::this_thread::sleep_for(kTapHold);
    lift(0);
    std::this_thread::sleep_for(kTapGap);
}

// The resting finger keeps slot 0 while the taps use slot 1, so the finger count swings between 1
// and 2 and BTN_TOUCH stays pressed throughout.
void TouchPlayer::tapBesideRestingFinger(PadCorner corner, int count) {
    put(contactInMiddle(0));
    std::this_thread::sleep_for(kTapGap);
    for (int index = 0; index < count; ++index) {
        put(contactIn(corner, 1, TouchKind::finger));
        std::this_thread::sleep_for(kTapHold);
        lift(1);
        std::this_thread::sleep_for(kTapGap);
    }
    lift(0);
}

void TouchPlayer::overflowReader(pid_t reader) {
    // Stopped before the first frame, so that nothing is read while events pile up. A failure
    // throws before any touch is played.
    if (kill(reader, SIGSTOP) != 0) {
        throw std::runtime_error("cannot stop the reader " + std::to_string(reader));
    }
    Contact contact = contactInMiddle(0);
    put(contact);
    for (int frame = 0; frame < kOverflowFrames; ++frame) {
        // Steps one unit out and back, such as 500, 501, 500, so the x sent differs from frame to
        // frame without the finger drifting away; the kernel drops repeated axis values.
        contact.x += frame % 2 == 0 ? 1 : -1;
        move(contact);
    }
    kill(reader, SIGCONT);
    // Gives the reader time to run again before the lift arrives as a new event.
    std::this_thread::sleep_for(kTapGap);
    lift(0);
}

}  // namespace quorelle::kerneltest
