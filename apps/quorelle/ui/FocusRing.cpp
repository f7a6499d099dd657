/*
 * Decides when focus rings show and strokes them. An event filter on the application keeps one
 * shared flag, which a key press sets and a mouse press clears. isShown combines the flag with the
 * widget's own focus, and controls ask it while they paint. Until install has run, the flag stays
 * false and so does isShown.
 */
#include "FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "ContinuousRoundedRect.h"
#include "ThemePainting.h"

namespace quorelle::FocusRing {

namespace {

bool keyboardInUse = false;

// Watches every event of the application for the two that decide the ring's visibility.
class InputWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                setKeyboardInUse(true);
                break;
            case QEvent::MouseButtonPress:
                setKeyboardInUse(false);
                break;
            default:
                break;
        }
        // The base class returns false, so events are only observed and still reach their targets.
        return QObject::eventFilter(watched, event);
    }

  private:
    static void setKeyboardInUse(bool inUse) {
        if (keyboardInUse == inUse) {
            return;
        }
        keyboardInUse = inUse;
        // When the flag flips, the answer of isShown changes only for the widget that has the
        // focus.
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->update();
        }
    }
};

}  // namespace

void install(QApplication& application) {
    // The application is the watch's parent and deletes it.
    application.installEventFilter(new InputWatch(&application));
}

bool isShown(const QWidget& widget) {
    return keyboardInUse && widget.hasFocus();
}

void paint(QPainter& painter, const QPainterPath& outline) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ThemePainting::color(AppTheme::accent), AppTheme::focusRingWidth));
    painter.drawPath(outline);
    painter.restore();
}

void paintInside(QPainter& painter, const QRectF& bounds, double cornerRadius) {
    paint(painter, continuousRoundedRect(bounds.adjusted(1, 1, -1, -1), cornerRadius));
}

}  // namespace quorelle::FocusRing
