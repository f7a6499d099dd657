/*
 * Lays out one card with a symbol, a title over a subtitle, and a strip of controls, and paints
 * the card behind them. The strip starts empty and is filled through addControl, while the
 * subtitle can be replaced at any time; the title is fixed at construction.
 */
#include "SettingsRowView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "PlainLabel.h"
#include "SymbolTile.h"
#include "ThemePainting.h"
#include "quorelle/screens/SettingsLayout.h"

namespace quorelle {

SettingsRowView::SettingsRowView(SystemSymbol symbol, const QString& title, QWidget* parent)
    : QWidget(parent), subtitle_(new PlainLabel(this)), controls_(new QHBoxLayout) {
    setAccessibleName(title);
    auto* tile = new SymbolTile(SettingsLayout::rowTile, this);
    tile->setSymbol(symbol);
    auto* titleLabel = new PlainLabel(title, this);
    ThemePainting::applyTextStyle(*titleLabel, AppTheme::headline, AppTheme::ink);
    ThemePainting::applyTextStyle(*subtitle_, AppTheme::caption, AppTheme::muted);
    // A long failure message wraps rather than pushing the controls out of the row.
    subtitle_->setWordWrap(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(static_cast<int>(SettingsLayout::rowTextSpacing));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitle_);
    controls_->setSpacing(static_cast<int>(SettingsLayout::rowControlSpacing));

    auto* layout = new QHBoxLayout(this);
    const int padding = static_cast<int>(SettingsLayout::rowPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(SettingsLayout::rowItemSpacing));
    layout->addWidget(tile, 0, Qt::AlignVCenter);
    // The texts alone stretch, so they take the spare width and keep the controls at the trailing
    // edge.
    layout->addLayout(texts, 1);
    // Hands controls_, made without a parent, to the row's layout. Widgets added to it later
    // become children of the row.
    layout->addLayout(controls_);
}

void SettingsRowView::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    // The row's accessible name stays the title; the changing text goes into the description, so
    // the two are kept apart for screen readers.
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
