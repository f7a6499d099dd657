/*
 * Converts theme values and geometry to Qt's types and back, and applies them to widgets and
 * painters. The conversions keep no state, and the helpers below them build on color() and font().
 * The widget helpers change a copy of the palette and set it back, so the roles they don't name
 * keep their colours.
 */
#include "ThemePainting.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>
#include <cmath>

#include "ContinuousRoundedRect.h"

namespace quorelle::ThemePainting {

namespace {

QFont::Weight qtWeight(FontWeight weight) {
    switch (weight) {
        case FontWeight::regular:
            return QFont::Normal;
        case FontWeight::medium:
            return QFont::Medium;
        case FontWeight::semibold:
            return QFont::DemiBold;
        case FontWeight::bold:
            return QFont::Bold;
    }
    // Reached only by a value outside the four enumerators.
    return QFont::Normal;
}

}  // namespace

QColor color(Rgba rgba) {
    QColor result(rgba.red, rgba.green, rgba.blue);
    // The opacity is a fraction from 0 to 1, whereas QColor's integer alpha runs from 0 to 255, so
    // it is set separately.
    result.setAlphaF(static_cast<float>(rgba.opacity));
    return result;
}

// The design's points are the same logical pixels as every other measure of the screens, as
// on the desktop the design comes from; Qt's points would make text a third larger there.
QFont font(TextStyle style) {
    QFont result = QGuiApplication::font();
    // Qt takes whole pixels only, so 12.5 becomes 13.
    result.setPixelSize(static_cast<int>(std::lround(style.pointSize)));
    result.setWeight(qtWeight(style.weight));
    return result;
}

QLinearGradient gradient(const LinearGradient& gradient, const QRectF& rect) {
    // The end points are absolute positions in the painter's coordinates, so `rect` has to be the
    // area that is then filled.
    QLinearGradient result(rect.topLeft(), rect.bottomRight());
    result.setColorAt(0, color(gradient.topLeading));
    result.setColorAt(1, color(gradient.bottomTrailing));
    return result;
}

QRectF rect(const Rect& rect) {
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}

QSizeF size(Size size) {
    return {size.width, size.height};
}

Point point(const QPointF& point) {
    return {point.x(), point.y()};
}

Size size(const QSizeF& size) {
    return {size.width(), size.height()};
}

void applyTextStyle(QWidget& widget, TextStyle style, Rgba textColor) {
    widget.setFont(font(style));
    QPalette palette = widget.palette();
    // Labels draw with WindowText and text fields with Text, so both are set.
    palette.setColor(QPalette::WindowText, color(textColor));
    palette.setColor(QPalette::Text, color(textColor));
    widget.setPalette(palette);
}

void fillBackground(QWidget& widget, Rgba rgba) {
    // Without this a plain child widget leaves its Window colour unpainted and the parent shows
    // through.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color(rgba));
    widget.setPalette(palette);
}

void applyScreenPalette(QWidget& screen) {
    screen.setAutoFillBackground(true);
    QPalette palette = screen.palette();
    palette.setColor(QPalette::Window, color(AppTheme::panel));
    palette.setColor(QPalette::WindowText, color(AppTheme::ink));
    palette.setColor(QPalette::Highlight, color(AppTheme::accent));
    screen.setPalette(palette);
}

void paintCard(QPainter& painter, const QRect& bounds, Rgba fill, Rgba border) {
    const QPainterPath card = continuousRoundedRect(QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5),
                                                    AppTheme::cardCornerRadius);
    painter.fillPath(card, color(fill));
    // drawPath also fills with the painter's current brush, so the painter has to arrive without
    // one or the fill is covered. The border pen stays set afterwards.
    painter.setPen(QPen(color(border), AppTheme::borderWidth));
    painter.drawPath(card);
}

}  // namespace quorelle::ThemePainting
