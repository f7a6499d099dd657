#pragma once

class QWidget;

namespace quorelle {

// Gives the main window its minimum size and its opening size and place (WindowSizing) on its
// screen, or the primary screen. Call it once, before the window is first shown: afterwards
// the user's size and place stand.
void placeWindowInitially(QWidget& window);

}  // namespace quorelle
