/*
 * Frames one input widget: the input sits in a layout inset by the style's padding, and the box
 * paints the fill, the outline and the focus ring around it. The ring depends on the input's
 * focus, so the box watches the input's events and repaints when the focus comes or goes.
 */
#include "FieldBox.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ContinuousRoundedRect.h"
#include "FocusRing.h"
#include "ThemePainting.h"

namespace quorelle {

FieldBox::FieldBox(QWidget* content, const FieldBoxStyle& style, QWidget* parent)
    : QWidget(parent), content_(content), style_(style) {
    // Focus events go to the input, not to the box around it; without the filter the box would not
    // know to repaint.
    content->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    const int horizontal = static_cast<int>(style.horizontalPadding);
    const int vertical = static_cast<int>(style.verticalPadding);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->addWidget(content);
    setMinimumHeight(static_cast<int>(style.minimumHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FieldBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath box =
        continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style_.cornerRadius);
    painter.fillPath(box, ThemePainting::color(style_.fill));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(box);
    if (FocusRing::isShown(*content_)) {
        FocusRing::paintInside(painter, rect(), style_.cornerRadius);
    }
}

bool FieldBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        update();
    }
    // The base class lets the event through to the input. The repaint asked for above runs later,
    // when the focus has already changed.
    return QWidget::eventFilter(watched, event);
}

}  // namespace quorelle
