#pragma once

class QApplication;
class QPainter;
class QPainterPath;
class QRectF;
class QWidget;

namespace quorelle {

// The ring around the control that has the keyboard focus, in the design's accent. It shows
// once the person uses the keyboard and hides again at the next click, as desktops and
// browsers do, so that a click leaves no ring behind while every key press shows where it goes.
namespace FocusRing {

// Follows key presses and clicks, and redraws the focused control when the ring comes or goes.
void install(QApplication& application);

// Whether `widget` draws its ring now: it has the focus and the keyboard is in use.
bool isShown(const QWidget& widget);

// Strokes the ring on `outline`, a path just inside the control's edge.
void paint(QPainter& painter, const QPainterPath& outline);

// Strokes the ring just inside `bounds`, a control's edge rounded by `cornerRadius`.
void paintInside(QPainter& painter, const QRectF& bounds, double cornerRadius);

}  // namespace FocusRing

}  // namespace quorelle
