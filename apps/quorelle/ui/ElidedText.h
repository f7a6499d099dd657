#pragma once

class QEvent;
class QString;
class QWidget;

namespace quorelle {

// For a widget that draws `text` on one line `width` wide, ending in "…" when it does not fit:
// on a tool tip request, shows the whole text when it was cut, and nothing otherwise. Returns
// whether `event` was such a request.
bool showWholeTextWhenCut(QEvent* event, QWidget& widget, const QString& text, int width);

}  // namespace quorelle
