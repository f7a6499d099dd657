#pragma once

#include <QColor>
#include <QPixmap>
#include <string_view>

namespace quorelle {

// The named symbols the screens put on their buttons.
enum class SystemSymbol {
    // "slider.horizontal.3"
    sliders,
    // "gearshape"
    gear,
    // The action kinds of the picker: "square", "link", "command", "arrow.left.arrow.right",
    // "rectangle.stack", "keyboard", "magnifyingglass", "playpause", "text.cursor", and a
    // cluster of small stars ("sparkles").
    square,
    link,
    command,
    arrowLeftArrowRight,
    rectangleStack,
    keyboard,
    magnifyingGlass,
    playPause,
    textCursor,
    sparkles,
    // "chevron.down", on dropdown fields.
    chevronDown,
    // "checkmark", on the current choice of a list.
    checkmark,
    // "xmark.circle", which empties the key combination field.
    clear,
    // "accessibility", on the permission popup.
    accessibility,
    // The settings rows: "square.and.arrow.up", "bubble.left.and.bubble.right",
    // "arrow.triangle.2.circlepath", "power", "hand.tap".
    share,
    speechBubbles,
    circularArrows,
    power,
    handTap,
};

// The symbol of a name as the action kinds give it ("square", "link", ...); a square for a
// name without one.
SystemSymbol systemSymbolNamed(std::string_view name);

// Makes the desktop's icon folders and theme (Adwaita where the desktop names none) available to
// the symbols. Call it once, after the application object exists and before any painting.
void setUpSystemSymbols();

// The symbol from the desktop's icon theme, in one colour like the text beside it. When the
// theme has no such icon a drawn stand-in is used, so a button never loses its symbol.
QPixmap renderSystemSymbol(SystemSymbol symbol, const QColor& color, int size,
                           double devicePixelRatio);

}  // namespace quorelle
