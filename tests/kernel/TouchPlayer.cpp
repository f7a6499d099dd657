#include "TouchPlayer.h"

#include <linux/input.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ForwardingProbe.h"

namespace quorelle::kerneltest {

namespace {

using namespace std::chrono_literals;

constexpr auto kTapHold = 60ms;
constexpr auto kTapGap = 60ms;
constexpr auto kSecondFingerDelay = 20ms;
constexpr auto kFrameInterval = 10ms;
constexpr auto kButtonHold = 100ms;
constexpr int kSwipeFrames = 12;
// Far more frames than the largest evdev client buffer (a few thousand events) holds.
constexpr int kOverflowFrames = 4000;
// How far inside a corner a fingertip lands, and how far past it an edge touch reads, as
// fractions of the axis range. Inside the corner zone, but beyond the edges where libinput
// takes a new touch for a palm or a thumb (8 % and 8 mm).
constexpr double kCornerInset = 0.12;
constexpr double kPastEdge = 0.02;
// Where a fingertip and a palm lie on a touch size or pressure axis: a fingertip touches
// about 8 mm, or presses with about a quarter of the pressure range.
constexpr double kFingertipTouch = 0.37;
constexpr double kFingertipPressure = 0.25;

std::int64_t monotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

int along(const multitouch::AxisRange& range, double fraction) {
    return range.minimum +
           static_cast<int>(fraction * static_cast<double>(range.maximum - range.minimum));
}

int sizeValue(const std::optional<multitouch::AxisRange>& range, double fingertip, TouchKind kind) {
    if (!range) {
        return 0;
    }
    return kind == TouchKind::large ? range->maximum : along(*range, fingertip);
}

}  // namespace

PadPlace padPlaceNamed(std::string_view name) {
    if (name == "topLeft") {
        return PadPlace::topLeft;
    }
    if (name == "topRight") {
        return PadPlace::topRight;
    }
    if (name == "bottomLeft") {
        return PadPlace::bottomLeft;
    }
    if (name == "bottomRight") {
        return PadPlace::bottomRight;
    }
    if (name == "middle") {
        return PadPlace::middle;
    }
    throw std::invalid_argument("no place named " + std::string(name));
}

TouchPlayer::Contact TouchPlayer::contactAt(PadPlace place, int slot, TouchKind kind) const {
    if (place == PadPlace::middle) {
        Contact contact = contactInMiddle(slot);
        contact.kind = kind;
        return contact;
    }
    const multitouch::TouchpadDescription& description = touchpad_.description();
    const double inset = kind == TouchKind::pastEdge ? -kPastEdge : kCornerInset;
    const bool left = place == PadPlace::topLeft || place == PadPlace::bottomLeft;
    // The kernel's Y axis grows downwards: the top edge is its minimum.
    const bool top = place == PadPlace::topLeft || place == PadPlace::topRight;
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

void TouchPlayer::setFingerCount(int count) {
    fingerCount_ = count;
    touchpad_.emit(EV_KEY, BTN_TOUCH, count > 0 ? 1 : 0);
    touchpad_.emit(EV_KEY, BTN_TOOL_FINGER, count == 1 ? 1 : 0);
    touchpad_.emit(EV_KEY, BTN_TOOL_DOUBLETAP, count == 2 ? 1 : 0);
    touchpad_.emit(EV_KEY, BTN_TOOL_TRIPLETAP, count == 3 ? 1 : 0);
}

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
    touchpad_.emit(EV_ABS, ABS_MT_SLOT, contact.slot);
    touchpad_.emit(EV_ABS, ABS_MT_POSITION_X, contact.x);
    touchpad_.emit(EV_ABS, ABS_MT_POSITION_Y, contact.y);
    touchpad_.emit(EV_ABS, ABS_X, contact.x);
    touchpad_.emit(EV_ABS, ABS_Y, contact.y);
    touchpad_.report();
}

void TouchPlayer::lift(int slot) {
    touchpad_.emit(EV_ABS, ABS_MT_SLOT, slot);
    touchpad_.emit(EV_ABS, ABS_MT_TRACKING_ID, -1);
    setFingerCount(fingerCount_ - 1);
    if (fingerCount_ == 0) {
        emitIfReported(ABS_PRESSURE, 0);
    }
    touchpad_.report();
}

void TouchPlayer::tap(PadPlace place, int count, TouchKind kind) {
    for (int index = 0; index < count; ++index) {
        put(contactAt(place, 0, kind));
        std::this_thread::sleep_for(kTapHold);
        lift(0);
        std::this_thread::sleep_for(kTapGap);
    }
}

void TouchPlayer::tapBesideRestingFinger(PadPlace corner, int count) {
    put(contactInMiddle(0));
    std::this_thread::sleep_for(kTapGap);
    for (int index = 0; index < count; ++index) {
        put(contactAt(corner, 1, TouchKind::finger));
        std::this_thread::sleep_for(kTapHold);
        lift(1);
        std::this_thread::sleep_for(kTapGap);
    }
    lift(0);
}

void TouchPlayer::tapWithTwoFingers(PadPlace place) {
    put(contactAt(place, 0, TouchKind::finger));
    std::this_thread::sleep_for(kSecondFingerDelay);
    put(contactInMiddle(1));
    std::this_thread::sleep_for(kTapHold);
    lift(0);
    lift(1);
}

void TouchPlayer::swipe(PadPlace place) {
    Contact contact = contactAt(place, 0, TouchKind::finger);
    const Contact middle = contactInMiddle(0);
    put(contact);
    const Contact start = contact;
    for (int frame = 1; frame <= kSwipeFrames; ++frame) {
        std::this_thread::sleep_for(kFrameInterval);
        contact.x = start.x + (middle.x - start.x) * frame / (3 * kSwipeFrames);
        contact.y = start.y + (middle.y - start.y) * frame / (3 * kSwipeFrames);
        move(contact);
    }
    lift(0);
}

void TouchPlayer::click(PadPlace place) {
    put(contactAt(place, 0, TouchKind::finger));
    std::this_thread::sleep_for(kTapHold);
    touchpad_.emit(EV_KEY, BTN_LEFT, 1);
    touchpad_.report();
    std::cout << "player: pressed " << monotonicMicroseconds() << std::endl;
    std::this_thread::sleep_for(kButtonHold);
    touchpad_.emit(EV_KEY, BTN_LEFT, 0);
    touchpad_.report();
    std::this_thread::sleep_for(kTapHold);
    lift(0);
}

void TouchPlayer::hold(PadPlace place) {
    put(contactAt(place, 0, TouchKind::finger));
}

void TouchPlayer::lift() {
    lift(0);
}

void TouchPlayer::measureForwarding(const std::string& copyNode, int frames) {
    ForwardingProbe copy(copyNode);
    Contact contact = contactInMiddle(0);
    put(contact);
    copy.waitForX(contact.x);
    std::vector<std::int64_t> latencies;
    for (int frame = 0; frame < frames; ++frame) {
        std::this_thread::sleep_for(kFrameInterval);
        contact.x += frame % 2 == 0 ? 1 : -1;
        const std::int64_t written = monotonicMicroseconds();
        move(contact);
        latencies.push_back(copy.waitForX(contact.x) - written);
    }
    lift(0);
    std::ranges::sort(latencies);
    const std::size_t count = latencies.size();
    std::cout << "player: forwarded " << count << " frames, median " << latencies[count / 2]
              << " p99 " << latencies[count * 99 / 100] << " max " << latencies.back() << " us"
              << std::endl;
}

void TouchPlayer::overflowReader(pid_t reader) {
    if (kill(reader, SIGSTOP) != 0) {
        throw std::runtime_error("cannot stop the reader " + std::to_string(reader));
    }
    Contact contact = contactInMiddle(0);
    put(contact);
    for (int frame = 0; frame < kOverflowFrames; ++frame) {
        contact.x += frame % 2 == 0 ? 1 : -1;
        move(contact);
    }
    kill(reader, SIGCONT);
    std::this_thread::sleep_for(kTapGap);
    lift(0);
}

}  // namespace quorelle::kerneltest
