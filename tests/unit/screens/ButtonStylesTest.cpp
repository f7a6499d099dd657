#include <gtest/gtest.h>

#include "quorelle/screens/ButtonStyles.h"

namespace quorelle {
namespace {

TEST(ButtonStylesTest, DisabledPrimaryButtonIsGreyWithAMutedLabel) {
    const ButtonLook enabled = PrimaryButtonStyle{false}.look();
    const ButtonLook disabled = PrimaryButtonStyle{true}.look();

    EXPECT_EQ(enabled.fill, AppTheme::accent);
    EXPECT_EQ(enabled.labelColor, AppTheme::white);
    EXPECT_EQ(disabled.fill, (Rgba{217, 222, 231}));
    EXPECT_EQ(disabled.labelColor, AppTheme::muted);
    EXPECT_EQ(disabled.opacity(true), 0.82);
    EXPECT_EQ(disabled.opacity(false), 1.0);
}

TEST(ButtonStylesTest, GhostButtonIsTransparentButClickableEverywhere) {
    const ButtonLook ghost = GhostButtonStyle{}.look();

    EXPECT_FALSE(ghost.fill.has_value());
    EXPECT_TRUE(ghost.wholeBackgroundIsHitArea);
    EXPECT_EQ(ghost.border, AppTheme::line);
    EXPECT_EQ(ghost.labelFont, (TextStyle{12, FontWeight::medium}));
    EXPECT_EQ(ghost.opacity(true), 0.72);
}

}  // namespace
}  // namespace quorelle
