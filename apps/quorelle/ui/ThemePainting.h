#pragma once

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPointF>
#include <QRectF>

#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/Geometry.h"

class QPainter;
class QRect;
class QWidget;

namespace quorelle {

// Turns the design system's tokens into what QPainter and widgets draw with.
namespace ThemePainting {

QColor color(Rgba rgba);
// The system font at the style's size and weight.
QFont font(TextStyle style);
// From the top-leading to the bottom-trailing corner of `rect`.
QLinearGradient gradient(const LinearGradient& gradient, const QRectF& rect);

QRectF rect(const Rect& rect);
QSizeF size(Size size);
Point point(const QPointF& point);
Size size(const QSizeF& size);

// A card filling `bounds`: continuous rounded corners of the card radius, filled and outlined
// with a border-width line drawn half a pixel inside, so it is not cut at the widget's edge.
void paintCard(QPainter& painter, const QRect& bounds, Rgba fill, Rgba border);

// Sets a widget's font and text colour, e.g. a label's.
void applyTextStyle(QWidget& widget, TextStyle style, Rgba textColor);
// Fills a widget's background (e.g. a scroll area's viewport) with a plain colour.
void fillBackground(QWidget& widget, Rgba rgba);
// A screen's white background, its default text colour and its controls' accent tint.
void applyScreenPalette(QWidget& screen);

}  // namespace ThemePainting

}  // namespace quorelle
