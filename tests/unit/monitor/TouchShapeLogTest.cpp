/*
 * Checks the log line the monitor writes for a contact in a corner zone: its exact text, which
 * contacts get one, and when the same touch may be logged again. The fixture starts the monitor,
 * and the tests deliver frames and read the lines back from the recording logger.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MonitorFixture.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class TouchShapeLogTest : public MonitorFixture {
  protected:
    void SetUp() override { monitor->start(RecognizerConfiguration::standard()); }

    // Filters the whole log by prefix, which leaves out the line written at start. The result
    // grows over a test, so the tests compare counts before and after a frame.
    std::vector<std::string> samples() const {
        std::vector<std::string> lines;
        for (const std::string& message : logger.messages()) {
            if (message.starts_with("Touch shape sample")) {
                lines.push_back(message);
            }
        }
        return lines;
    }
};

TEST_F(TouchShapeLogTest, LineCarriesEveryReadingOfTheContact) {
    // The fractions are sums of powers of two, such as 0.0625 and 9.625, so four decimals print
    // them without rounding. raw1 is left at its default and is expected as 0.
    TrackpadContact finger;
    finger.identifier = 7;
    finger.state = 3;
    finger.raw2 = 5;
    finger.normalizedPosition = {0.125, 0.875};
    finger.size = 1.0;
    finger.angle = 0.5;
    finger.majorAxis = 1.25;
    finger.minorAxis = 1.0;
    finger.absolutePosition = {2.0, 9.625};
    finger.raw3 = 0.25;
    // A copy, so raw2, the angle, both axes, the absolute position and raw3 are the same in both
    // lines.
    TrackpadContact palm = finger;
    palm.identifier = 8;
    palm.state = 1;
    palm.raw1 = -1;
    palm.normalizedPosition = {0.875, 0.0625};
    palm.size = 2.5;

    deliver(frameAt(1.0, {finger, palm}));

    const std::string category = "TrackpadMonitor";
    EXPECT_THAT(
        logger.lines(),
        ElementsAre(
            LogLine{LogLevel::info, "Quorelle", category, "Monitoring 1 multitouch device(s)"},
            LogLine{LogLevel::info, "Quorelle", category,
                    "Touch shape sample corner=topLeft device=1 id=7 state=3 raw1=0 raw2=5 "
                    "x=0.1250 y=0.8750 size=1.0000 angle=0.5000 major=1.2500 minor=1.0000 "
                    "absX=2.0000 absY=9.6250 raw3=0.2500 contacts=2 wouldRejectPalm=false"},
            LogLine{LogLevel::info, "Quorelle", category,
                    "Touch shape sample corner=bottomRight device=1 id=8 state=1 raw1=-1 "
                    "raw2=5 x=0.8750 y=0.0625 size=2.5000 angle=0.5000 major=1.2500 "
                    "minor=1.0000 absX=2.0000 absY=9.6250 raw3=0.2500 contacts=2 "
                    "wouldRejectPalm=true"}));
}

TEST_F(TouchShapeLogTest, EachTouchIsLoggedOnceUntilThePadIsEmpty) {
    for (const double t : {1.0, 1.1, 1.2, 1.3}) {
        deliver(frameAt(t, {fingertip(7, kTopLeft, 3), fingertip(8, kMiddle, 3)}));
    }
    EXPECT_EQ(samples().size(), 1u);

    // Finger 7 is missing from this frame and returns in the next, but finger 8 still rests on the
    // pad, so 7 is not logged again. Only the empty frame at 1.6 clears the memory.
    deliver(frameAt(1.4, {fingertip(8, kMiddle, 3)}));
    deliver(frameAt(1.5, {fingertip(7, kTopLeft, 3)}));
    EXPECT_EQ(samples().size(), 1u) << "a remaining contact keeps the memory";

    deliver(frameAt(1.6));
    deliver(frameAt(1.7, {fingertip(7, kTopLeft, 3)}));
    EXPECT_EQ(samples().size(), 2u);
}

TEST_F(TouchShapeLogTest, OnlyTouchingContactsInsideACornerZoneAreLogged) {
    struct Case {
        const char* what;
        std::int32_t state;
        TrackpadPoint position;
        bool logged;
    };
    // States 1 to 3 are logged, 0 and 4 are not. At 0.29 from both edges a contact is inside the
    // standard zone, while 0.31 from one edge is enough to be outside.
    const Case cases[] = {
        {"began", 1, kTopLeft, true},
        {"state 2", 2, kTopLeft, true},
        {"made touch", 3, kBottomRight, true},
        {"touching", 4, kTopLeft, false},
        {"no touch", 0, kTopLeft, false},
        {"middle", 3, kMiddle, false},
        {"inside the zone's edge", 3, {0.29, 0.71}, true},
        {"outside the zone's edge", 3, {0.31, 0.71}, false},
        {"off the pad", 3, {1.5, 0.9}, false},
    };
    double t = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = samples().size();
        deliver(frameAt(t, {fingertip(1, c.position, c.state)}));
        // The empty frame makes the monitor forget identifier 1; without it, a row would be silent
        // because of the row before it.
        deliver(frameAt(t + 0.1));
        EXPECT_EQ(samples().size(), before + (c.logged ? 1 : 0));
        t += 1;
    }
}

TEST_F(TouchShapeLogTest, ZoneFollowsTheCurrentConfiguration) {
    auto wide = RecognizerConfiguration::standard();
    wide.cornerZone = 0.4;
    monitor->update(wide);
    // The point is 0.35 from both edges: outside the standard zone, inside the 0.4 set by update,
    // which takes effect without a restart.
    deliver(frameAt(1.0, {fingertip(1, {0.35, 0.65})}));
    EXPECT_THAT(samples(), ElementsAre(StartsWith("Touch shape sample corner=topLeft")));
    EXPECT_THAT(samples().front(), HasSubstr("x=0.3500 y=0.6500"));
}

}  // namespace
}  // namespace quorelle::test
