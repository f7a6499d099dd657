/*
 * Checks the arithmetic that places the trackpad drawing: the panel's height from the space left
 * in the column, the drawing's frame inside the panel, and the corner zones inside the drawing.
 * Zone frames and hit tests go through the same limited zone factor, so clicks match what is
 * drawn. The last tests cover the look of a zone, its corner radii and its outline. The functions
 * are called without a window, with plain numbers in and out.
 */
#include <gtest/gtest.h>

#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {
namespace {

namespace Layout = TrackpadMapLayout;

// The rest of the column at the text heights of the design.
constexpr double kDesignRestOfColumn = 620;

// The panel gets the content height less the rest of the column, held between 160 and 330. For
// example 820 - 620 = 200, while 1200 - 620 = 580 is cut to 330 and 779 - 620 = 159 is raised to
// 160.
TEST(TrackpadMapLayoutTest, PanelHeightFollowsTheWindowBetween160And330) {
    const std::pair<double, double> cases[] = {{820, 200}, {900, 280}, {1200, 330},
                                               {950, 330}, {779, 160}, {400, 160}};
    for (const auto& [contentHeight, expected] : cases) {
        SCOPED_TRACE(contentHeight);
        EXPECT_DOUBLE_EQ(Layout::panelHeight(contentHeight, kDesignRestOfColumn), expected);
    }
}

// A notice, or taller text than the design's, takes its room from the drawing, below the
// drawing's usual minimum if the smallest window needs it; shorter text leaves the drawing more.
TEST(TrackpadMapLayoutTest, PanelTakesWhatTheRestOfTheColumnLeaves) {
    // The lower limit is itself what a content height of 820 would leave, at most 160 and at least
    // 0. With 676 that is 820 - 676 = 144, so even a height of 400 gives 144. With 598 it would be
    // 222, so 160 holds.
    const struct {
        double restOfColumn;
        double contentHeight;
        double expected;
    } cases[] = {
        {676, 820, 144},
        {676, 900, 224},
        {676, 1200, 330},
        {676, 400, 144},
        {598, 820, 222},
        {598, 900, 302},
        {598, 400, 160},
        // More than the smallest window holds: the drawing goes and the content scrolls.
        {850, 820, 0},
        {850, 1200, 330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restOfColumn << " of " << c.contentHeight);
        EXPECT_DOUBLE_EQ(Layout::panelHeight(c.contentHeight, c.restOfColumn), c.expected);
    }
}

// The expected frame is relative to the panel's own top left corner.
struct MapCase {
    Size panel;
    Rect expected;
};

// The shape is 315 to 226 and the width stops at 620. A 600x160 panel is limited by height: 160 *
// 315 / 226 = 223.0, leaving 188.5 on either side. A 300x330 panel is limited by width. At 900x500
// the cap decides: 620 wide, 444.8 high, with margins of 140 and 27.6.
TEST(TrackpadMapLayoutTest, DrawingKeepsItsShapeAndIsCentredInThePanel) {
    const MapCase cases[] = {
        {{600, 160}, {{188.4955752, 0}, {223.0088496, 160}}},
        {{300, 330}, {{0, 57.3809524}, {300, 215.2380952}}},
        {{900, 500}, {{140, 27.5873016}, {620, 444.8253968}}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panel.width << "x" << c.panel.height);
        const Rect frame = Layout::mapFrame(c.panel);
        EXPECT_NEAR(frame.origin.x, c.expected.origin.x, 1e-6);
        EXPECT_NEAR(frame.origin.y, c.expected.origin.y, 1e-6);
        EXPECT_NEAR(frame.size.width, c.expected.size.width, 1e-6);
        EXPECT_NEAR(frame.size.height, c.expected.size.height, 1e-6);
    }
}

// Stored factors outside 0.12 to 0.40 are moved to the nearer limit; both limits themselves pass
// unchanged.
TEST(TrackpadMapLayoutTest, ZoneFactorIsLimitedToWhatTheDrawingCanShow) {
    const std::pair<double, double> cases[] = {
        {0.05, 0.12}, {0.12, 0.12}, {0.3, 0.3}, {0.40, 0.40}, {0.5, 0.40}};
    for (const auto& [stored, drawn] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_DOUBLE_EQ(Layout::zoneFactor(stored), drawn);
    }
}

TEST(TrackpadMapLayoutTest, ZonesSitInTheirCornersOfTheDrawing) {
    const Size map{315, 226};
    // The factor passed below is 0.9, but 0.4 is the most that is drawn, so a zone is 126 by 90.4.
    // Right-hand zones then start at x = 189 and lower ones at y = 135.6.
    const double zw = 315 * 0.4;
    const double zh = 226 * 0.4;
    const std::pair<TrackpadCorner, Rect> cases[] = {
        {TrackpadCorner::topLeft, {{0, 0}, {zw, zh}}},
        {TrackpadCorner::topRight, {{315 - zw, 0}, {zw, zh}}},
        {TrackpadCorner::bottomLeft, {{0, 226 - zh}, {zw, zh}}},
        {TrackpadCorner::bottomRight, {{315 - zw, 226 - zh}, {zw, zh}}},
    };
    for (const auto& [corner, expected] : cases) {
        SCOPED_TRACE(displayTitle(corner));
        const Rect zone = Layout::zoneFrame(corner, map, 0.9);
        EXPECT_NEAR(zone.origin.x, expected.origin.x, 1e-9);
        EXPECT_NEAR(zone.origin.y, expected.origin.y, 1e-9);
        EXPECT_NEAR(zone.size.width, expected.size.width, 1e-9);
        EXPECT_NEAR(zone.size.height, expected.size.height, 1e-9);
    }
}

TEST(TrackpadMapLayoutTest, ClicksHitTheZoneUnderThemAndNothingOnTheBareBody) {
    // At 0.3 a zone measures 94.5 by 67.8, so the middle point lies outside all four. The last
    // check stores 0.01, which is drawn as 0.12: the zone is then 37.8 by 27.1 and contains (30,
    // 20), which a zone of 3.2 by 2.3 would miss.
    const Size map{315, 226};
    EXPECT_EQ(Layout::zoneAt({5, 5}, map, 0.3), TrackpadCorner::topLeft);
    EXPECT_EQ(Layout::zoneAt({310, 5}, map, 0.3), TrackpadCorner::topRight);
    EXPECT_EQ(Layout::zoneAt({5, 220}, map, 0.3), TrackpadCorner::bottomLeft);
    EXPECT_EQ(Layout::zoneAt({310, 220}, map, 0.3), TrackpadCorner::bottomRight);
    EXPECT_EQ(Layout::zoneAt({157, 113}, map, 0.3), std::nullopt);
    // The drawn zone, not the stored one, takes the click.
    EXPECT_EQ(Layout::zoneAt({30, 20}, map, 0.01), TrackpadCorner::topLeft);
}

// The radii run clockwise from the top left. The zone's own corner gets 24, the one diagonally
// opposite 8, and the other two stay square.
TEST(TrackpadMapLayoutTest, ZoneIsRoundOnTheTrackpadCornerAndLessSoOpposite) {
    EXPECT_EQ(Layout::zoneCornerRadii(TrackpadCorner::topLeft), (CornerRadii{24, 0, 8, 0}));
    EXPECT_EQ(Layout::zoneCornerRadii(TrackpadCorner::topRight), (CornerRadii{0, 24, 0, 8}));
    EXPECT_EQ(Layout::zoneCornerRadii(TrackpadCorner::bottomLeft), (CornerRadii{0, 8, 0, 24}));
    EXPECT_EQ(Layout::zoneCornerRadii(TrackpadCorner::bottomRight), (CornerRadii{8, 0, 24, 0}));
}

TEST(TrackpadMapLayoutTest, SelectedZoneHasASolidOutlineAndHaloOthersADashedOne) {
    const Layout::ZoneAppearance selected = Layout::zoneAppearance(true);
    const Layout::ZoneAppearance plain = Layout::zoneAppearance(false);

    // No dash pattern means a solid line.
    EXPECT_EQ(selected.outline.dash, std::nullopt);
    ASSERT_TRUE(selected.halo.has_value());
    EXPECT_EQ(selected.halo->width, 3);
    EXPECT_EQ(selected.titleColor, (Rgba{16, 95, 90}));
    EXPECT_EQ(plain.outline.dash, (std::pair{4.0, 3.0}));
    EXPECT_EQ(plain.halo, std::nullopt);
    EXPECT_EQ(plain.titleColor, AppTheme::muted);
}

}  // namespace
}  // namespace quorelle
