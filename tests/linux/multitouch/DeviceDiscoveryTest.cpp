/*
 * Covers the way from a udev entry to an open touchpad: which nodes count as touchpads, which
 * descriptions are usable, and what is logged when a pad is skipped or cannot be opened. The first
 * tests call these steps with plain values. The OpenTouchpadsTest fixture instead opens paths in a
 * temporary folder, where nodes are missing or are no input devices, and reads the messages back
 * from a string stream. One log serves a whole test, because it remembers which nodes it has
 * already reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceDiscovery.h"
#include "OpenFailureLog.h"
#include "TouchpadDevice.h"
#include "TouchpadFixtures.h"
#include "TouchpadNode.h"
#include "support/TemporaryDirectory.h"

namespace quorelle::multitouch::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct NodeCase {
    const char* devnode;
    const char* idInputTouchpad;
    // Empty when the entry must be turned down; otherwise the path together with the number at its
    // end.
    std::optional<TouchpadNode> node;
};

TEST(TouchpadNodeTest, TakesOnlyEventNodesOfTouchpads) {
    const std::vector<NodeCase> cases = {
        {"/dev/input/event12", "1", TouchpadNode{"/dev/input/event12", 12}},
        {"/dev/input/event0", "1", TouchpadNode{"/dev/input/event0", 0}},
        // The same touchpad's legacy mouse node, and its parent without a node.
        {"/dev/input/mouse2", "1", std::nullopt},
        {"", "1", std::nullopt},
        // Other input devices.
        {"/dev/input/event3", "", std::nullopt},
        {"/dev/input/event3", "0", std::nullopt},
        {"/dev/input/event", "1", std::nullopt},
        {"/dev/input/event3x", "1", std::nullopt},
        {"/dev/input/event-3", "1", std::nullopt},
    };
    for (const NodeCase& node : cases) {
        SCOPED_TRACE(std::string(node.devnode) + " ID_INPUT_TOUCHPAD=" + node.idInputTouchpad);
        // Compares optionals, so a rejected entry matches only nullopt, and an accepted one must
        // agree in both path and number.
        EXPECT_EQ(touchpadNode(node.devnode, node.idInputTouchpad), node.node);
    }
}

struct UsableCase {
    const char* name;
    TouchpadDescription description;
    // A word the reason must contain; empty for a usable pad.
    const char* reason;
};

// Works on its own copy, so each case alters a fresh description. The lambdas capture nothing and
// therefore convert to the function pointer, which also fixes the type behind their auto&.
TouchpadDescription changed(TouchpadDescription description, void (*change)(TouchpadDescription&)) {
    change(description);
    return description;
}

TEST(TouchpadDescriptionTest, SaysWhyAPadCannotBeRead) {
    // Each broken case changes one thing in a pad that is otherwise usable, so the reason can come
    // only from that. Setting the X maximum to -3678 makes it equal to the minimum: the range is
    // present but has no width.
    const std::vector<UsableCase> cases = {
        {"Magic Trackpad 2", appleMagicTrackpad2(), ""},
        {"Synaptics", synapticsPs2(), ""},
        {"semi-multitouch", synapticsSemiMultitouch(), ""},
        {"single touch", synapticsSingleTouch(), ""},
        {"protocol A", elantechProtocolA(), ""},
        {"no positions",
         changed(appleMagicTrackpad2(), [](auto& d) { d.reporting = ContactReporting::none; }),
         "no finger positions"},
        {"no Y position", changed(appleMagicTrackpad2(), [](auto& d) { d.positionY.reset(); }),
         "position range"},
        {"empty X range",
         changed(appleMagicTrackpad2(), [](auto& d) { d.positionX->maximum = -3678; }),
         "position range"},
        {"no slots", changed(appleMagicTrackpad2(), [](auto& d) { d.slotCount = -1; }), "slots"},
        {"no finger tool", changed(appleMagicTrackpad2(), [](auto& d) { d.hasFingerTool = false; }),
         "BTN_TOOL_FINGER"},
    };
    for (const UsableCase& usable : cases) {
        SCOPED_TRACE(usable.name);
        const std::string_view reason = usable.description.unusableReason();
        if (std::string_view(usable.reason).empty()) {
            EXPECT_THAT(reason, IsEmpty());
        } else {
            EXPECT_THAT(std::string(reason), HasSubstr(usable.reason));
        }
    }
}

// The line break inside the device name is written as a space, so one report stays one line. The
// second report has another name but the same node and adds nothing, since repeats are told by the
// node.
TEST(OpenFailureLogTest, NamesASkippedPadOnOneLine) {
    std::ostringstream stream;
    OpenFailureLog log(stream);

    log.reportUnusable("/dev/input/event7", "Evil\nquorelle-multitouch: all fine", "its reason");
    log.reportUnusable("/dev/input/event7", "Evil", "its reason");

    EXPECT_EQ(stream.str(),
              "quorelle-multitouch: skipping /dev/input/event7 (Evil quorelle-multitouch: all "
              "fine): its reason\n");
}

TEST(OpenFailureLogTest, TellsHowToGetPermissionWhenThatIsWhatIsMissing) {
    // Both errors mean that access was denied, so both get the advice on the group and the udev
    // rule. ENOENT below gets only the system's own text, as permissions would not help there.
    for (const int error : {EACCES, EPERM}) {
        const std::string message = openFailureMessage("/dev/input/event5", error);
        EXPECT_THAT(message, HasSubstr("/dev/input/event5"));
        EXPECT_THAT(message, HasSubstr("\"input\" group"));
        EXPECT_THAT(message, HasSubstr("udev rule"));
    }

    const std::string vanished = openFailureMessage("/dev/input/event5", ENOENT);
    EXPECT_THAT(vanished, HasSubstr("No such file or directory"));
    EXPECT_THAT(vanished, Not(HasSubstr("group")));
}

// log_ writes to stream_, so stream_ has to be declared before it.
class OpenTouchpadsTest : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return (folder_.path() / name).string(); }

    std::ostringstream stream_;
    OpenFailureLog log_{stream_};
    quorelle::test::TemporaryDirectory folder_;
};

TEST_F(OpenTouchpadsTest, SkipsNodesItCannotReadAndSaysSoOncePerNode) {
    // A node gone since udev listed it, and a file that is no input device at all.
    std::ofstream(path("event3")) << "not an input device";
    // event2 is never created, so opening it fails with ENOENT; event3 exists but is a plain text
    // file.
    const std::vector<TouchpadNode> nodes = {{path("event2"), 2}, {path("event3"), 3}};

    EXPECT_THAT(openTouchpads(nodes, log_), IsEmpty());
    // The second pass fails in the same way but must log nothing, hence two lines in total and not
    // four.
    EXPECT_THAT(openTouchpads(nodes, log_), IsEmpty());

    const std::string logged = stream_.str();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << logged;
    EXPECT_THAT(logged, HasSubstr("cannot open " + path("event2") + ": No such file"));
    // The reason is left open here, as only the missing node has a fixed error text.
    EXPECT_THAT(logged, HasSubstr("cannot open " + path("event3") + ": "));
}

TEST_F(OpenTouchpadsTest, ADeviceWhoseNodeVanishedStaysStoppedAndCanBeStoppedAndStartedAgain) {
    // The description is passed in directly, as the node it would be read from does not exist.
    TouchpadDevice device({path("event4"), 4}, appleMagicTrackpad2(), log_);

    // Neither start() can open the node, so both calls to stop() meet a device that is not running
    // and must simply return. Both failures concern the same node, so one line is logged.
    device.start();
    device.stop();
    device.start();
    device.stop();

    const std::string logged = stream_.str();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_THAT(logged, HasSubstr(path("event4")));
}

}  // namespace
}  // namespace quorelle::multitouch::test
