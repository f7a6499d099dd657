#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <set>

#include "SystemSymbol.h"

namespace quorelle {
namespace {

// Counts the opaque pixels of `image`, each of which must be `color`.
int coveredPixels(const QImage& image, const QColor& color) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                ++covered;
                EXPECT_EQ(pixel.rgb(), color.rgb());
            }
        }
    }
    return covered;
}

// Symbols are drawn in the colour of the label beside them, whatever colour the icon file
// has, and without an icon theme that knows them the drawn stand-ins take their place.
TEST(SystemSymbolTest, IsDrawnInTheGivenColourWithOrWithoutTheIconTheme) {
    const QColor muted(104, 113, 128);
    const QString themeName = QIcon::themeName();
    const QString fallbackThemeName = QIcon::fallbackThemeName();
    auto renderWithTheme = [&](const char* theme, SystemSymbol symbol) {
        QIcon::setThemeName(QString::fromLatin1(theme));
        QIcon::setFallbackThemeName(QString::fromLatin1(theme));
        return renderSystemSymbol(symbol, muted, 16, 2).toImage();
    };
    // No theme has a sliders icon that reads as sliders, so that one is always drawn.
    const struct {
        SystemSymbol symbol;
        bool comesFromTheTheme;
    } symbols[] = {{SystemSymbol::sliders, false}, {SystemSymbol::gear, true}};
    for (const auto& [symbol, comesFromTheTheme] : symbols) {
        const QImage fromTheme = renderWithTheme("Adwaita", symbol);
        const QImage standIn = renderWithTheme("quorelle-test-no-such-theme", symbol);
        ASSERT_EQ(fromTheme.size(), QSize(32, 32));
        EXPECT_GT(coveredPixels(fromTheme, muted), 60) << "the theme's symbol is blank";
        EXPECT_GT(coveredPixels(standIn, muted), 60) << "the drawn symbol is blank";
        EXPECT_EQ(fromTheme != standIn, comesFromTheTheme) << static_cast<int>(symbol);
    }
    QIcon::setThemeName(themeName);
    QIcon::setFallbackThemeName(fallbackThemeName);
}

// The symbols of the picker and the settings come from the theme (a misspelt icon name would
// quietly fall back to the drawn stand-in), and every name the action kinds and the settings
// rows give has a symbol of its own.
TEST(SystemSymbolTest, PickerAndSettingsSymbolsAreTheThemes) {
    const QColor blue(47, 111, 237);
    const QString themeName = QIcon::themeName();
    const QString fallbackThemeName = QIcon::fallbackThemeName();
    auto renderWithTheme = [&](const char* theme, SystemSymbol symbol) {
        QIcon::setThemeName(QString::fromLatin1(theme));
        QIcon::setFallbackThemeName(QString::fromLatin1(theme));
        return renderSystemSymbol(symbol, blue, 22, 2).toImage();
    };
    const char* names[] = {"square",
                           "link",
                           "command",
                           "arrow.left.arrow.right",
                           "rectangle.stack",
                           "keyboard",
                           "magnifyingglass",
                           "playpause",
                           "text.cursor",
                           "sparkles",
                           "square.and.arrow.up",
                           "bubble.left.and.bubble.right",
                           "arrow.triangle.2.circlepath",
                           "power",
                           "hand.tap"};
    std::set<SystemSymbol> symbols{SystemSymbol::chevronDown, SystemSymbol::checkmark,
                                   SystemSymbol::accessibility, SystemSymbol::clear};
    for (const char* name : names) {
        symbols.insert(systemSymbolNamed(name));
    }
    EXPECT_EQ(symbols.size(), std::size(names) + 4);
    for (SystemSymbol symbol : symbols) {
        const QImage fromTheme = renderWithTheme("Adwaita", symbol);
        const QImage standIn = renderWithTheme("quorelle-test-no-such-theme", symbol);
        EXPECT_GT(coveredPixels(fromTheme, blue), 10) << static_cast<int>(symbol);
        EXPECT_GT(coveredPixels(standIn, blue), 10) << static_cast<int>(symbol);
        EXPECT_NE(fromTheme, standIn) << static_cast<int>(symbol) << " is not in the theme";
    }
    QIcon::setThemeName(themeName);
    QIcon::setFallbackThemeName(fallbackThemeName);
}

// Each symbol is made once and then reused, so nothing that tells two renderings apart may be
// forgotten: asked in turn for other colours, sizes and pixel ratios, every rendering must be
// the one asked for.
TEST(SystemSymbolTest, EachColourSizeAndPixelRatioGetsItsOwnRendering) {
    const struct {
        QColor color;
        int size;
        double devicePixelRatio;
        QSize pixels;
    } renderings[] = {
        {QColor(104, 113, 128), 16, 1, {16, 16}},   {QColor(11, 122, 117), 16, 1, {16, 16}},
        {QColor(104, 113, 128), 16, 2, {32, 32}},   {QColor(104, 113, 128), 20, 1, {20, 20}},
        {QColor(104, 113, 128), 16, 1.5, {24, 24}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& rendering : renderings) {
            const QPixmap pixmap = renderSystemSymbol(SystemSymbol::gear, rendering.color,
                                                      rendering.size, rendering.devicePixelRatio);
            EXPECT_EQ(pixmap.size(), rendering.pixels);
            EXPECT_EQ(pixmap.devicePixelRatio(), rendering.devicePixelRatio);
            EXPECT_GT(coveredPixels(pixmap.toImage(), rendering.color), 20);
        }
    }
}

}  // namespace
}  // namespace quorelle
