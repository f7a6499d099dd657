#pragma once

class QMainWindow;

namespace quorelle {

// Gives the main window its opening size and place (WindowSizing) on its screen, or the
// primary screen; the size is that of its central widget, which must scroll its content when
// the screen is too short for the content's minimum: the central widget's minimum is then
// lowered to what fits. Call it once, before the window is first shown: afterwards the user's
// size and place stand.
void placeWindowInitially(QMainWindow& window);

}  // namespace quorelle
