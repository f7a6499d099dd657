/*
 * Puts one widget in a padded layout and paints the rounded fill and outline behind it, from a
 * style copied at construction.
 */
#include "FieldBox.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ContinuousRoundedRect.h"
#include "ThemePainting.h"

namespace quorelle {

FieldBox::FieldBox(QWidget* content, const Style& style, QWidget* parent)
    : QWidget(parent), style_(style) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(style.padding);
    // The layout makes the box the content's parent, so the content is deleted with it.
    layout->addWidget(content);
    setMinimumHeight(style.minimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FieldBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the 1-point outline, which would otherwise be clipped at the edges.
    const QPainterPath box =
        continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), style_.cornerRadius);
    painter.fillPath(box, ThemePainting::color(style_.fill));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(box);
}

}  // namespace quorelle
