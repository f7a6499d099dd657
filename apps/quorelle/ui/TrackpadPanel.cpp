/*
 * Paints a rounded panel with a fill and a border, and places the map view inside it. The two jobs
 * are separate: painting draws only the panel's own surface, while a resize works out where the
 * trackpad body belongs and passes that to the child.
 */
#include "TrackpadPanel.h"

#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "ThemePainting.h"
#include "TrackpadMapView.h"
#include "quorelle/screens/MainWindowLayout.h"
#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {

TrackpadPanel::TrackpadPanel(QWidget* parent) : QWidget(parent), map_(new TrackpadMapView(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TrackpadPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so this inset keeps a line up to one pixel wide inside the
    // widget.
    const QPainterPath panel = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                     AppTheme::cardCornerRadius);
    painter.fillPath(panel, ThemePainting::color(AppTheme::soft));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(panel);
}

void TrackpadPanel::resizeEvent(QResizeEvent*) {
    const double padding = MainWindowLayout::trackpadPanelPadding;
    const QRectF content = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    // The frame is computed from a size alone, so it is relative to the content's corner until the
    // translation below.
    const Rect frame = TrackpadMapLayout::mapFrame(ThemePainting::size(content.size()));
    map_->setBodyGeometry(ThemePainting::rect(frame).translated(content.topLeft()));
}

}  // namespace quorelle
