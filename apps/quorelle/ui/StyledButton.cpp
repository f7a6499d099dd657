/*
 * Measures and paints a button from its current look, symbol and text. sizeHint and paintEvent
 * both rely on contentWidth, so the width a layout reserves is the width that gets centred.
 * Setters that affect the measure call updateGeometry as well as update, while the disabled
 * opacity only needs a repaint. Keys are offered to clickOnEnter first and reach the base class
 * only when it declines them.
 */
#include "StyledButton.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "ContinuousRoundedRect.h"
#include "FocusRing.h"
#include "KeyboardKeys.h"
#include "ThemePainting.h"

namespace quorelle {

StyledButton::StyledButton(const QString& text, const ButtonLook& look, QWidget* parent)
    : QAbstractButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // Focus comes from the keyboard only, so the focus ring never lingers after a click.
    setFocusPolicy(Qt::TabFocus);
    setLook(look);
}

void StyledButton::setSymbol(SystemSymbol symbol) {
    symbol_ = symbol;
    updateGeometry();
    update();
}

void StyledButton::setLook(const ButtonLook& look) {
    look_ = look;
    setFont(ThemePainting::font(look.labelFont));
    updateGeometry();
    update();
}

void StyledButton::setDisabledOpacity(double opacity) {
    disabledOpacity_ = opacity;
    update();
}

// Follows the line height of the current font, so setLook resizes the symbol along with the label.
int StyledButton::symbolSize() const {
    return static_cast<int>(
        std::lround(QFontMetricsF(font()).height() * AppTheme::buttonSymbolLineFraction));
}

int StyledButton::contentWidth() const {
    // Rounded up so that the last glyph is not cut: a text 60.2 wide takes 61.
    const int textWidth =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    return symbol_ ? symbolSize() + static_cast<int>(AppTheme::buttonSymbolSpacing) + textWidth
                   : textWidth;
}

QSize StyledButton::sizeHint() const {
    // A font taller than the look's minimum height makes the button grow instead of cutting the
    // label.
    const double height = std::max(look_.minimumHeight, QFontMetricsF(font()).height());
    return {contentWidth() + static_cast<int>(std::ceil(2 * look_.horizontalPadding)),
            static_cast<int>(std::ceil(height))};
}

// Same as the preferred size, so a layout does not squeeze the button into its padding or label.
QSize StyledButton::minimumSizeHint() const {
    return sizeHint();
}

// Enter presses the focused button, as Space does.
void StyledButton::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(*this, *event)) {
        QAbstractButton::keyPressEvent(event);
    }
}

// The pointing hand promises a click, which a disabled button does not take.
void StyledButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QAbstractButton::changeEvent(event);
}

void StyledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? look_.opacity(isDown()) : disabledOpacity_);

    // Half a point in, so that the 1-point border lies on whole pixels.
    const QPainterPath background =
        continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look_.cornerRadius);
    if (look_.fill) {
        painter.fillPath(background, ThemePainting::color(*look_.fill));
    }
    if (look_.border) {
        painter.setPen(QPen(ThemePainting::color(*look_.border), AppTheme::borderWidth));
        painter.drawPath(background);
    }

    if (FocusRing::isShown(*this)) {
        FocusRing::paintInside(painter, rect(), look_.cornerRadius);
    }

    const QColor labelColor = ThemePainting::color(look_.labelColor);
    // Symbol, gap and text are centred as one block: in a button 100 wide, content of 60 starts at
    // 20.
    double x = (width() - contentWidth()) / 2.0;
    if (symbol_) {
        const int size = symbolSize();
        const QPixmap symbol = renderSystemSymbol(*symbol_, labelColor, size, devicePixelRatioF());
        painter.drawPixmap(QPointF(x, (height() - size) / 2.0), symbol);
        x += size + AppTheme::buttonSymbolSpacing;
    }
    // Replaces the pen that the border may have left set, which would otherwise colour the text.
    painter.setPen(labelColor);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace quorelle
