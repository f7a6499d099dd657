/*
 * Lays a card over its parent and keeps geometry, focus and keys in step with it. A Show event or
 * a resize of the parent leads to coverParent(), and a changed size then reaches resizeEvent(),
 * which centres the card. The popup paints the dim layer, the shadow and the card's shape itself,
 * behind the labels and buttons that are children of card_. Answers leave as the two signals; the
 * popup does not hide itself on a click, so its owner has to.
 */
#include "AccessibilityPopup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ContinuousRoundedRect.h"
#include "GhostButton.h"
#include "KeyboardKeys.h"
#include "PlainLabel.h"
#include "PrimaryButton.h"
#include "SymbolTile.h"
#include "ThemePainting.h"
#include "quorelle/config/PlatformTexts.h"
#include "quorelle/screens/ActionPickerLayout.h"
#include "quorelle/screens/ActionPickerModel.h"

namespace quorelle {

namespace Picker = ActionPickerLayout;

namespace {

// The view need not end in a zero byte, so its length goes along with the pointer.
QLabel* wrappingLabel(std::string_view text, TextStyle style, Rgba color, QWidget* parent) {
    auto* label =
        new PlainLabel(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), parent);
    label->setWordWrap(true);
    ThemePainting::applyTextStyle(*label, style, color);
    return label;
}

}  // namespace

// The parent must not be null: its events are watched and its rectangle is read here. The texts
// are kept as a reference for later hint changes, so they have to outlive the popup.
AccessibilityPopup::AccessibilityPopup(const PlatformTexts& texts, QWidget* parent)
    : QWidget(parent),
      texts_(texts),
      card_(new QWidget(this)),
      shadow_(ThemePainting::color(Picker::permissionCardShadow),
              Picker::permissionCardShadowRadius, {0, Picker::permissionCardShadowOffset}) {
    auto* tile = new SymbolTile(Picker::permissionTile, card_);
    tile->setSymbol(SystemSymbol::accessibility);
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(static_cast<int>(Picker::permissionTextSpacing));
    textColumn->addWidget(wrappingLabel(texts.accessibilityTitle,
                                        AppTheme::title3.weighted(FontWeight::bold), AppTheme::ink,
                                        card_));
    textColumn->addWidget(
        wrappingLabel(texts.accessibilityBody, AppTheme::callout, AppTheme::muted, card_));
    auto* top = new QHBoxLayout;
    top->setSpacing(static_cast<int>(Picker::permissionTileSpacing));
    top->addWidget(tile, 0, Qt::AlignTop);
    top->addLayout(textColumn, 1);

    auto* notNow = new GhostButton(QString::fromLatin1(ActionPickerModel::kNotNowTitle), card_);
    notNow_ = notNow;
    auto* enable = new PrimaryButton(
        QString::fromUtf8(texts.accessibilityButton.data(),
                          static_cast<qsizetype>(texts.accessibilityButton.size())),
        card_);
    enable_ = enable;
    connect(notNow, &GhostButton::clicked, this, &AccessibilityPopup::notNowClicked);
    connect(enable, &PrimaryButton::clicked, this, &AccessibilityPopup::enableClicked);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(static_cast<int>(Picker::permissionButtonSpacing));
    buttons->addWidget(notNow);
    buttons->addStretch(1);
    buttons->addWidget(enable);

    auto* column = new QVBoxLayout(card_);
    const int padding = static_cast<int>(Picker::permissionCardPadding);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(static_cast<int>(Picker::permissionColumnSpacing));
    column->addLayout(top);
    hint_ = wrappingLabel(texts.accessibilityHint, AppTheme::caption, AppTheme::muted, card_);
    column->addWidget(hint_);
    column->addLayout(buttons);
    // With the width fixed, the wrapped labels decide the height, which resizeEvent() asks for.
    card_->setFixedWidth(static_cast<int>(Picker::permissionCardWidth));

    setAccessibleName(QString::fromUtf8(texts.accessibilityTitle.data(),
                                        static_cast<qsizetype>(texts.accessibilityTitle.size())));
    setAccessibleDescription(QString::fromUtf8(
        texts.accessibilityBody.data(), static_cast<qsizetype>(texts.accessibilityBody.size())));
    // A child gets no event of its own when its parent is resized, hence the filter.
    parent->installEventFilter(this);
    coverParent();
}

void AccessibilityPopup::setAwaitingReturn(bool isAwaiting) {
    const std::string_view hint =
        isAwaiting ? texts_.accessibilityAwaitingHint : texts_.accessibilityHint;
    hint_->setText(QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())));
}

// Shown, the popup is the topmost child and as large as its parent.
bool AccessibilityPopup::event(QEvent* event) {
    // This comes with each showing, so a reopened popup is again above siblings added since and
    // starts again with the focus on enable_.
    if (event->type() == QEvent::Show) {
        coverParent();
        raise();
        enable_->setFocus(Qt::OtherFocusReason);
    }
    return QWidget::event(event);
}

// The controls under the dim layer are out of reach.
bool AccessibilityPopup::focusNextPrevChild(bool) {
    (notNow_->hasFocus() ? static_cast<QWidget*>(enable_) : notNow_)->setFocus(Qt::TabFocusReason);
    // With two stops the direction makes no difference. From enable_, or when neither button has
    // the focus, the move ends on notNow_. Returning true tells Qt the move is done, so it looks
    // for no other widget.
    return true;
}

// Enter on a button is the button's; what comes here is Escape, or Enter elsewhere.
void AccessibilityPopup::keyPressEvent(QKeyEvent* event) {
    // Accepting the key keeps it from travelling on to the parent, where a QDialog would take
    // Escape as its own reject().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        notNow_->click();
        return;
    }
    if (isEnterKey(*event)) {
        event->accept();
        enable_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AccessibilityPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        coverParent();
    }
    // The base filter returns false, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void AccessibilityPopup::coverParent() {
    setGeometry(parentWidget()->rect());
}

void AccessibilityPopup::resizeEvent(QResizeEvent*) {
    const int cardWidth = static_cast<int>(Picker::permissionCardWidth);
    const int cardHeight = card_->heightForWidth(cardWidth);
    // heightForWidth() gives -1 when the layout has no height that depends on the width; the size
    // hint stands in then. A card of 360 by 200 in a popup of 800 by 600 starts at (220, 200).
    const QSize cardSize(cardWidth, cardHeight > 0 ? cardHeight : card_->sizeHint().height());
    card_->setGeometry(QRect(
        QPoint((width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2), cardSize));
}

void AccessibilityPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity becomes an alpha from 0 to 255: 0.4 would give 102.
    painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(255 * Picker::permissionDimOpacity)));
    // Half a pixel inwards puts the middle of a one pixel pen on the middle of the edge pixels, so
    // the line is sharp and stays within the card.
    const QPainterPath card =
        continuousRoundedRect(QRectF(card_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5),
                              Picker::permissionCardCornerRadius);
    shadow_.paint(painter, card);
    painter.fillPath(card, ThemePainting::color(AppTheme::panel));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(card);
}

}  // namespace quorelle
