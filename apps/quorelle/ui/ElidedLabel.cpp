/*
 * Paints a label's text cut to the width it gets, and checks for the tool tip against that same
 * width.
 */
#include "ElidedLabel.h"

#include <QPainter>

#include "ElidedText.h"

namespace quorelle {

ElidedLabel::ElidedLabel(QWidget* parent) : PlainLabel(parent) {
    // The layout disregards the text's width; with the zero minimum width below, a long text
    // cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

bool ElidedLabel::event(QEvent* event) {
    return showWholeTextWhenCut(event, *this, text(), contentsRect().width()) ||
           QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

}  // namespace quorelle
