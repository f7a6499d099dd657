#include "SettingsRowView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "PlainLabel.h"
#include "SymbolTile.h"
#include "ThemePainting.h"

namespace quorelle {

namespace {

constexpr int kPadding = 14;
constexpr int kItemSpacing = 14;
constexpr int kTextSpacing = 3;
constexpr int kControlSpacing = 8;
const SymbolTile::Style kTileStyle{42, AppTheme::cardCornerRadius, AppTheme::accentSoft,
                                   AppTheme::accent, 18};

}  // namespace

SettingsRowView::SettingsRowView(SystemSymbol symbol, const QString& title, QWidget* parent)
    : QWidget(parent), subtitle_(new PlainLabel(this)), controls_(new QHBoxLayout) {
    setAccessibleName(title);
    auto* tile = new SymbolTile(kTileStyle, this);
    tile->setSymbol(symbol);
    auto* titleLabel = new PlainLabel(title, this);
    ThemePainting::applyTextStyle(*titleLabel, AppTheme::headline, AppTheme::ink);
    ThemePainting::applyTextStyle(*subtitle_, AppTheme::caption, AppTheme::muted);
    // A long failure message wraps rather than pushing the controls out of the row.
    subtitle_->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(kTextSpacing);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitle_);
    controls_->setSpacing(kControlSpacing);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kItemSpacing);
    layout->addWidget(tile, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addLayout(controls_);
}

void SettingsRowView::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    setAccessibleDescription(subtitle);
}

QString SettingsRowView::subtitle() const {
    return subtitle_->text();
}

void SettingsRowView::addControl(QWidget* control) {
    controls_->addWidget(control, 0, Qt::AlignVCenter);
}

void SettingsRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::paintCard(painter, rect(), AppTheme::panel, AppTheme::line);
}

}  // namespace quorelle
