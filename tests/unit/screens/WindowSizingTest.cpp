#include <gtest/gtest.h>

#include "quorelle/screens/WindowSizing.h"

namespace quorelle {
namespace {

constexpr WindowSizing::Decorations kDecorations{30, 24};

struct SizingCase {
    double visibleHeight;
    double expectedContentHeight;
};

// The whole window, title bar and menu bar included, stays centred on the usable area; on a
// screen too short for the smallest content (1366 x 768 laptops) the content is cut to what fits
// and scrolls.
TEST(WindowSizingTest, ContentTakesMostOfTheScreenHeightAndTheWindowFitsOnIt) {
    const SizingCase cases[] = {{1000, 880}, {900, 820}, {1200, 980},
                                {1001, 880}, {874, 820}, {740, 686}};
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.visibleHeight);
        const Rect visible{{100, 28}, {1600, c.visibleHeight}};

        const Rect content = WindowSizing::initialContentFrame(visible, kDecorations);

        EXPECT_EQ(content.size, (Size{700, c.expectedContentHeight}));
        const double windowTop = content.origin.y - 54;
        const double windowBottom = content.origin.y + content.size.height;
        EXPECT_GE(windowTop, visible.origin.y);
        EXPECT_LE(windowBottom, visible.origin.y + c.visibleHeight);
        EXPECT_DOUBLE_EQ((windowTop + windowBottom) / 2, visible.center().y);
        EXPECT_DOUBLE_EQ(content.center().x, visible.center().x);
    }
}

TEST(WindowSizingTest, WithoutAScreenUsesTheFallbackFrame) {
    EXPECT_EQ(WindowSizing::initialContentFrame(std::nullopt, {}), (Rect{{140, 0}, {700, 820}}));
}

}  // namespace
}  // namespace quorelle
