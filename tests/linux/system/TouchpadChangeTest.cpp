/*
 * Feeds made-up udev events to the two levels of touchpad detection. isTouchpadChange judges one
 * event by its properties alone and is checked with a table of variations on one valid event.
 * TouchpadChanges also remembers earlier events, so its test sends a sequence through a single
 * object and the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "TouchpadChange.h"

namespace quorelle {
namespace {

struct DeviceEvent {
    std::string name;
    DeviceProperties properties;
    bool touchpadChange;

    // GoogleTest finds this by argument lookup and prints the case's name in failures instead of
    // its raw bytes.
    friend void PrintTo(const DeviceEvent& event, std::ostream* out) { *out << event.name; }
};

// With "add" or "remove" this counts as a change as it stands; the other cases spoil it to show
// which properties are needed.
DeviceProperties touchpadEventNode(const std::string& action) {
    return {{"ACTION", action},
            {"SUBSYSTEM", "input"},
            {"DEVNAME", "/dev/input/event7"},
            {"ID_INPUT", "1"},
            {"ID_INPUT_TOUCHPAD", "1"}};
}

// Takes the map by value, so the caller's event stays as it was; a key already present is
// overwritten.
DeviceProperties with(DeviceProperties properties, const std::string& key,
                      const std::string& value) {
    properties[key] = value;
    return properties;
}

DeviceProperties without(DeviceProperties properties, const std::string& key) {
    properties.erase(key);
    return properties;
}

class TouchpadChangeTest : public ::testing::TestWithParam<DeviceEvent> {};

TEST_P(TouchpadChangeTest, CountsOnlyTouchpadEventNodesComingOrGoing) {
    EXPECT_EQ(isTouchpadChange(GetParam().properties), GetParam().touchpadChange);
}

// The rejected cases keep the rest of the event valid, so a failure points at the property
// changed. MouseAdded alters two: it gains ID_INPUT_MOUSE and loses ID_INPUT_TOUCHPAD. The lambda
// turns each case's name into the test's name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    UdevEvents, TouchpadChangeTest,
    ::testing::Values(
        DeviceEvent{"TouchpadAdded", touchpadEventNode("add"), true},
        DeviceEvent{"TouchpadRemoved", touchpadEventNode("remove"), true},
        DeviceEvent{"TouchpadChanged", touchpadEventNode("change"), false},
        DeviceEvent{"TouchpadDriverBound", touchpadEventNode("bind"), false},
        DeviceEvent{"TouchpadParentDevice", without(touchpadEventNode("add"), "DEVNAME"), false},
        DeviceEvent{"TouchpadMouseNode",
                    with(touchpadEventNode("add"), "DEVNAME", "/dev/input/mouse2"), false},
        DeviceEvent{
            "MouseAdded",
            without(with(touchpadEventNode("add"), "ID_INPUT_MOUSE", "1"), "ID_INPUT_TOUCHPAD"),
            false},
        DeviceEvent{"NotATouchpad", with(touchpadEventNode("add"), "ID_INPUT_TOUCHPAD", "0"),
                    false},
        DeviceEvent{"OtherSubsystem", with(touchpadEventNode("add"), "SUBSYSTEM", "hidraw"), false},
        DeviceEvent{"NoAction", without(touchpadEventNode("add"), "ACTION"), false}),
    [](const auto& testCase) { return testCase.param.name; });

// The copy the multitouch library makes of a pad comes and goes with the corner tap filter;
// its removal, which no longer tells what it was, must not pass for a pad unplugged either.
TEST(TouchpadChangesTest, LeavesOutTheCopiesOfAPadAndCountsEveryOtherTouchpad) {
    TouchpadChanges changes;
    // Copy and pad share the DEVNAME event7 from the base event, so only DEVPATH and the second
    // argument of followEvent tell them apart.
    const DeviceProperties copy =
        with(touchpadEventNode("add"), "DEVPATH", "/devices/virtual/input/input42/event17");
    const DeviceProperties pad = with(touchpadEventNode("add"), "DEVPATH",
                                      "/devices/platform/i8042/serio1/input/input5/event7");

    EXPECT_FALSE(changes.followEvent(copy, "isa0060/serio1/input0/quorelle-copy"));
    // The removal comes with an empty second argument, so it can be recognised only by the path
    // remembered from the add before it.
    EXPECT_FALSE(changes.followEvent(with(copy, "ACTION", "remove"), ""));
    EXPECT_TRUE(changes.followEvent(pad, "isa0060/serio1/input0"));
    EXPECT_TRUE(changes.followEvent(with(pad, "ACTION", "remove"), ""));
    // The very event that was left out above now counts, because that first removal also dropped
    // the remembered path.
    EXPECT_TRUE(changes.followEvent(with(copy, "ACTION", "remove"), ""))
        << "forgotten once gone: the same path may name a pad later";
}

}  // namespace
}  // namespace quorelle
