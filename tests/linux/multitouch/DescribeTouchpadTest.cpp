/*
 * Checks how describeTouchpad turns the axes, keys and properties a device declares into a
 * TouchpadDescription. The devices exist only in memory: a DeclaredPad lists what a kind of pad
 * declares and build() puts that on an empty libevdev device, so no hardware or device node is
 * needed. A table then compares the main traits of five kinds of device, and a second test looks
 * at the axis ranges of a single-touch pad.
 */
#include <gtest/gtest.h>
#include <libevdev/libevdev.h>

#include <memory>
#include <string>
#include <vector>

#include "EvdevTouchpad.h"

namespace quorelle::multitouch {
namespace {

// libevdev_free does not close a file descriptor, but these devices have none.
struct EvdevDeleter {
    void operator()(libevdev* device) const { libevdev_free(device); }
};
using Evdev = std::unique_ptr<libevdev, EvdevDeleter>;

struct Axis {
    unsigned int code;
    int minimum;
    int maximum;
    int resolution;
};

// A device as the kernel would declare it, without a node: the axes and keys of a pad kind.
struct DeclaredPad {
    std::string name;
    std::vector<Axis> axes;
    std::vector<unsigned int> keys;
    // Last and defaulted, so that only the semi-multitouch case has to name it.
    bool semiMultitouch = false;

    Evdev build() const {
        Evdev device{libevdev_new()};
        for (const Axis& axis : axes) {
            // Zeroed first, so the fields that Axis does not carry, such as fuzz and flat, are 0.
            input_absinfo info{};
            info.minimum = axis.minimum;
            info.maximum = axis.maximum;
            info.resolution = axis.resolution;
            // For EV_ABS libevdev requires the axis data and copies it, so the local info may go
            // out of scope. Other event types take a null pointer, as the keys below do.
            libevdev_enable_event_code(device.get(), EV_ABS, axis.code, &info);
        }
        for (const unsigned int key : keys) {
            libevdev_enable_event_code(device.get(), EV_KEY, key, nullptr);
        }
        if (semiMultitouch) {
            libevdev_enable_property(device.get(), INPUT_PROP_SEMI_MT);
        }
        return device;
    }
};

// What the description should say of a pad. slotCount is the highest declared slot plus one, so
// ABS_MT_SLOT from 0 to 4 means 5; it is not compared for unslotted pads.
struct Expected {
    ContactReporting reporting;
    int slotCount;
    bool hasPadPressure;
    bool hasToolWidth;
    bool isSemiMultitouch;
    bool usable;
};

const std::vector<unsigned int> kFingerKeys = {BTN_TOUCH, BTN_TOOL_FINGER};

// The kinds of pad the library reads, told apart by what they declare alone.
TEST(DescribeTouchpadTest, TellsPadKindsApartByWhatTheyDeclare) {
    // The semi-multitouch pad has pressure only on the pad axis ABS_PRESSURE, which is enough for
    // hasPadPressure. The last device has position axes but neither finger key, so it reports no
    // contacts and is unusable.
    const std::vector<std::pair<DeclaredPad, Expected>> cases = {
        {{"slotted with pressure",
          {{ABS_MT_SLOT, 0, 4, 0},
           {ABS_MT_TRACKING_ID, 0, 65535, 0},
           {ABS_MT_POSITION_X, 1472, 5472, 42},
           {ABS_MT_POSITION_Y, 1408, 4448, 47},
           {ABS_MT_PRESSURE, 0, 255, 0},
           {ABS_X, 1472, 5472, 42},
           {ABS_Y, 1408, 4448, 47},
           {ABS_PRESSURE, 0, 255, 0}},
          kFingerKeys},
         {ContactReporting::slots, 5, true, false, false, true}},
        {{"semi-multitouch",
          {{ABS_MT_SLOT, 0, 1, 0},
           {ABS_MT_TRACKING_ID, 0, 65535, 0},
           {ABS_MT_POSITION_X, 1472, 5472, 42},
           {ABS_MT_POSITION_Y, 1408, 4448, 47},
           {ABS_X, 1472, 5472, 42},
           {ABS_Y, 1408, 4448, 47},
           {ABS_PRESSURE, 0, 255, 0},
           {ABS_TOOL_WIDTH, 0, 15, 0}},
          kFingerKeys,
          true},
         {ContactReporting::slots, 2, true, true, true, true}},
        {{"protocol A",
          {{ABS_MT_POSITION_X, 0, 4095, 0},
           {ABS_MT_POSITION_Y, 0, 4095, 0},
           {ABS_MT_TOUCH_MAJOR, 0, 255, 0},
           {ABS_X, 0, 4095, 0},
           {ABS_Y, 0, 4095, 0}},
          kFingerKeys},
         {ContactReporting::unslotted, 0, false, false, false, true}},
        {{"single touch",
          {{ABS_X, 0, 2047, 20}, {ABS_Y, 0, 1535, 20}, {ABS_PRESSURE, 0, 127, 0}},
          kFingerKeys},
         {ContactReporting::singleTouch, 1, true, false, false, true}},
        {{"tablet-like, no touch button", {{ABS_X, 0, 2047, 0}, {ABS_Y, 0, 1535, 0}}, {}},
         {ContactReporting::none, 0, false, false, false, false}},
    };
    for (const auto& [pad, expected] : cases) {
        SCOPED_TRACE(pad.name);
        const Evdev device = pad.build();

        const TouchpadDescription description = describeTouchpad(device.get());

        EXPECT_EQ(description.reporting, expected.reporting);
        // A protocol A pad declares no slots, so the number is the library's own choice; it only
        // has to leave room for several fingers.
        if (expected.reporting != ContactReporting::unslotted) {
            EXPECT_EQ(description.slotCount, expected.slotCount);
        } else {
            EXPECT_GT(description.slotCount, 1) << "protocol A pads get slots of their own";
        }
        EXPECT_EQ(description.padPressure.has_value(), expected.hasPadPressure);
        EXPECT_EQ(description.toolWidth.has_value(), expected.hasToolWidth);
        EXPECT_EQ(description.isSemiMultitouch, expected.isSemiMultitouch);
        // An empty reason means usable. On a mismatch the reason itself is printed.
        EXPECT_EQ(description.unusableReason().empty(), expected.usable)
            << description.unusableReason();
    }
}

// A single-touch pad measures its one contact on the pad axes, not on absent multitouch ones.
TEST(DescribeTouchpadTest, SingleTouchPadIsMeasuredOnItsPadAxes) {
    // The minimums are not zero, so a range left at its default could not pass for the declared
    // one.
    const DeclaredPad pad{
        "single touch", {{ABS_X, 100, 2047, 20}, {ABS_Y, 50, 1535, 20}}, kFingerKeys};
    const Evdev device = pad.build();

    const TouchpadDescription description = describeTouchpad(device.get());

    // Has to be an assertion that ends the test: the lines below dereference both optionals.
    ASSERT_TRUE(description.positionX && description.positionY);
    EXPECT_EQ(description.positionX->minimum, 100);
    EXPECT_EQ(description.positionX->maximum, 2047);
    EXPECT_EQ(description.positionY->minimum, 50);
    EXPECT_EQ(description.positionY->resolution, 20);
    EXPECT_FALSE(description.touchMajor || description.pressure);
}

}  // namespace
}  // namespace quorelle::multitouch
