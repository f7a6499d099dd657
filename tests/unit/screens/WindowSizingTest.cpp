#include <gtest/gtest.h>

#include "quorelle/screens/WindowSizing.h"

namespace quorelle {
namespace {

struct SizingCase {
    double visibleHeight;
    double expectedHeight;
};

TEST(WindowSizingTest, OpensAtMostOfTheScreenHeightWithinTheLimitsCentred) {
    const SizingCase cases[] = {{1000, 880}, {800, 820}, {1200, 980}, {1001, 880}};
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.visibleHeight);
        const Rect visible{{100, 40}, {1600, c.visibleHeight}};

        const Rect frame = WindowSizing::initialFrame(visible);

        EXPECT_EQ(frame.size, (Size{700, c.expectedHeight}));
        EXPECT_EQ(frame.center(), visible.center());
    }
}

TEST(WindowSizingTest, WithoutAScreenUsesTheFallbackFrame) {
    EXPECT_EQ(WindowSizing::initialFrame(std::nullopt), (Rect{{140, 0}, {700, 820}}));
}

}  // namespace
}  // namespace quorelle
