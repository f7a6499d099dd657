#pragma once

class QApplication;
class QPalette;

namespace quorelle {

// Quorelle draws with one fixed light palette, whatever the desktop's colours: a dark desktop
// style or a GTK theme that reached any of its surfaces would put its own dark background
// beside text meant for white. So the application owns every surface it draws: the Fusion
// style, which follows the palette it is given and nothing else, in place of whatever style
// the desktop asks for, and the design's palette for every colour role in every state, for the
// application and for each kind of widget a platform theme gives a palette of its own (menus,
// the menu bar, tool tips, message boxes, lists and fields). The keyboard focus shows as the
// design's ring (FocusRing).
void applyApplicationStyle(QApplication& application);

// The design's palette: white surfaces, ink text, the accent for selections and links, muted
// text where a control is disabled.
QPalette applicationPalette();

}  // namespace quorelle
