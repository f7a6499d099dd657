#include "ActionRowView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ElidedLabel.h"
#include "GhostButton.h"
#include "TapCountBadgeView.h"
#include "ThemePainting.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

ActionRowView::ActionRowView(QWidget* parent)
    : QWidget(parent),
      badge_(new TapCountBadgeView(this)),
      title_(new ElidedLabel(this)),
      subtitle_(new ElidedLabel(this)),
      button_(new GhostButton(QString(), this)) {
    ThemePainting::applyTextStyle(*title_, AppTheme::headline, AppTheme::ink);
    ThemePainting::applyTextStyle(*subtitle_, AppTheme::caption, AppTheme::muted);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(static_cast<int>(MainWindowLayout::actionRowTextSpacing));
    // The two lines stay together, centred on the badge.
    texts->addStretch(1);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    texts->addStretch(1);

    const int padding = static_cast<int>(MainWindowLayout::actionRowPadding);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(MainWindowLayout::actionRowItemSpacing));
    layout->addWidget(badge_);
    // Stretch 1 gives the texts all the width that the badge and the button leave.
    layout->addLayout(texts, 1);
    layout->addWidget(button_);
    // Connects signal to signal, so each click is passed on directly.
    connect(button_, &GhostButton::clicked, this, &ActionRowView::changeClicked);
}

void ActionRowView::setRow(const ActionRow& row) {
    badge_->setBadge(row.badge);
    title_->setText(QString::fromStdString(row.title));
    subtitle_->setText(QString::fromStdString(row.subtitle));
    button_->setText(QString::fromStdString(row.buttonTitle));
    // What the button is for: "Show Search, Double Tap • Top Left".
    setAccessibleName(QString::fromStdString(row.title + ", " + row.subtitle));
}

void ActionRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The view paints only the card; the children draw themselves on top of it afterwards.
    ThemePainting::paintCard(painter, rect(), AppTheme::panel, AppTheme::line);
}

}  // namespace quorelle
