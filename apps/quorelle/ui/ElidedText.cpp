/*
 * Answers tool tip requests for widgets that cut their text.
 */
#include "ElidedText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace quorelle {

bool showWholeTextWhenCut(QEvent* event, QWidget& widget, const QString& text, int width) {
    if (event->type() != QEvent::ToolTip) {
        return false;
    }
    if (widget.fontMetrics().horizontalAdvance(text) > width) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, &widget);
    } else {
        QToolTip::hideText();
        // Ignored, the request can go on to the parent widget; returning true still keeps it from
        // the caller's base handler.
        event->ignore();
    }
    return true;
}

}  // namespace quorelle
