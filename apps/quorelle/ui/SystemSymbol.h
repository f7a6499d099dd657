#pragma once

#include <QColor>
#include <QPixmap>

namespace quorelle {

// The named symbols the screens put on their buttons.
enum class SystemSymbol {
    // "slider.horizontal.3"
    sliders,
    // "gearshape"
    gear,
};

// Makes the desktop's icon folders and theme (Adwaita where the desktop names none) available to
// the symbols. Call it once, after the application object exists and before any painting.
void setUpSystemSymbols();

// The symbol from the desktop's icon theme, in one colour like the text beside it. When the
// theme has no such icon a drawn stand-in is used, so a button never loses its symbol.
QPixmap renderSystemSymbol(SystemSymbol symbol, const QColor& color, int size,
                           double devicePixelRatio);

}  // namespace quorelle
