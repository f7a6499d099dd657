/*
 * Checks isPalm, which sorts a contact by size, minor axis, state, raw1 and absolute position, and
 * isValidContact, which looks at state and position. Each palm case starts from a fresh
 * wideFingertip() and alters it through a function pointer, so the expected answer follows from
 * that alteration.
 */
#include <gtest/gtest.h>

#include <limits>

#include "quorelle/gesture/PalmTest.h"
#include "support/FrameBuilder.h"

namespace quorelle {
namespace {

constexpr double kContactSize = 2.5;
constexpr double kMinorAxis = 2.2;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A wide contact that passes every rule; each case changes one reading.
TrackpadContact wideFingertip() {
    // The readings sit just inside the limits: 2.3 is above the minor axis threshold of 2.2, so
    // the later rules are reached, and 9.9 and 8.4 are below the position limits of 10.0 and 8.5.
    TrackpadContact contact = test::fingertip(1, {0.1, 0.9}, 1);
    contact.minorAxis = 2.3;
    contact.absolutePosition = {9.9, 8.4};
    return contact;
}

struct PalmCase {
    const char* name;
    void (*change)(TrackpadContact&);
    bool isPalm;
};

TEST(PalmTestTest, RulesApplyInOrder) {
    // Size is judged first: 2.5 or more is a palm even with a minor axis of 0.5. Next, a minor
    // axis below 2.2 ends the test as no palm. After that, state, raw1 or absolute position can
    // still make the contact a palm.
    const PalmCase cases[] = {
        {"wide fingertip", [](TrackpadContact&) {}, false},
        {"absolute x at the limit", [](TrackpadContact& c) { c.absolutePosition.x = 10.0; }, true},
        {"absolute y at the limit", [](TrackpadContact& c) { c.absolutePosition.y = 8.5; }, true},
        {"large size", [](TrackpadContact& c) { c.size = 2.5; }, true},
        {"large size wins over a thin minor axis",
         [](TrackpadContact& c) {
             c.size = 3.0;
             c.minorAxis = 0.5;
         },
         true},
        {"thin minor axis is never examined further",
         [](TrackpadContact& c) {
             c.minorAxis = 2.19;
             c.state = 4;
             c.raw1 = 7;
         },
         false},
        {"not a new touch", [](TrackpadContact& c) { c.state = 4; }, true},
        {"raw1 set", [](TrackpadContact& c) { c.raw1 = 1; }, true},
        {"NaN size reads as zero", [](TrackpadContact& c) { c.size = kNaN; }, false},
        {"NaN minor axis reads as zero",
         [](TrackpadContact& c) {
             // Read as zero, the minor axis is below 2.2, so the x of 50 is not looked at.
             c.minorAxis = kNaN;
             c.absolutePosition.x = 50;
         },
         false},
        {"negative absolute position reads as zero",
         [](TrackpadContact& c) {
             c.absolutePosition = {-20, -20};
         },
         false},
    };
    for (const PalmCase& c : cases) {
        TrackpadContact contact = wideFingertip();
        c.change(contact);
        EXPECT_EQ(isPalm(contact, kContactSize, kMinorAxis), c.isPalm) << c.name;
    }
}

TEST(PalmTestTest, ValidContactsHaveAStateAndAPositionOnThePad) {
    // The position (0, 1) lies on two edges of the pad, which still count as inside.
    TrackpadContact contact = test::fingertip(1, {0, 1});
    EXPECT_TRUE(isValidContact(contact));
    contact.state = 0;
    EXPECT_FALSE(isValidContact(contact));
    for (TrackpadPoint outside :
         {TrackpadPoint{-0.01, 0.5}, TrackpadPoint{0.5, 1.01}, TrackpadPoint{kNaN, 0.5}}) {
        EXPECT_FALSE(isValidContact(test::fingertip(1, outside)));
    }
}

}  // namespace
}  // namespace quorelle
