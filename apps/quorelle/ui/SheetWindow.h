#pragma once

#include <QMargins>

class QAbstractButton;
class QDialog;
class QSize;
class QWidget;

namespace quorelle {

// What the window system draws around a window's content: its frame as drawn, once the window
// is mapped; before that, the style's title bar height above it as the best guess.
QMargins windowFrame(const QWidget& window);

// Makes `sheet` a window-modal sheet of one size, on the screens' palette, with no maximise
// button: a sheet has nothing to show in more room.
void setUpSheet(QDialog& sheet, const QSize& size);

// Enter or Return that no control of `sheet` takes presses `button`, while it is enabled.
void setDefaultButton(QDialog& sheet, QAbstractButton& button);

// Keeps a sheet whose content can shrink within the height its screen leaves (the screen of
// the window it belongs to, title bar included), but never below what its content needs. Call
// it as the sheet is shown: only then is its screen known.
void fitSheetToScreen(QDialog& sheet, int designHeight);

}  // namespace quorelle
