#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <string>

namespace quorelle::test {

// The tool tip a person gets on pointing at `point` of `widget` (its middle by default); empty
// where it offers none.
inline std::string toolTipAt(QWidget& widget, QPoint point) {
    QHelpEvent request(QEvent::ToolTip, point, widget.mapToGlobal(point));
    QApplication::sendEvent(&widget, &request);
    return request.isAccepted() ? QToolTip::text().toStdString() : std::string();
}

inline std::string toolTipOn(QWidget& widget) {
    return toolTipAt(widget, widget.rect().center());
}

}  // namespace quorelle::test
