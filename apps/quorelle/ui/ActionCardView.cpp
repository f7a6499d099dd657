/*
 * Lays out a header over a free input area and paints one rounded card behind both. The header's
 * widgets are filled by setKind(), while the input area is an empty layout that the owner fills
 * through inputLayout(). The fill, the header tint and the outline are drawn by the card itself,
 * which reads the header's current geometry, so the tint follows when the subtitle wraps to more
 * lines.
 */
#include "ActionCardView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ContinuousRoundedRect.h"
#include "DividerLine.h"
#include "PlainLabel.h"
#include "SymbolTile.h"
#include "ThemePainting.h"
#include "quorelle/screens/ActionPickerLayout.h"

namespace quorelle {

namespace Picker = ActionPickerLayout;

ActionCardView::ActionCardView(QWidget* parent)
    : QWidget(parent),
      header_(new QWidget(this)),
      tile_(new SymbolTile(Picker::kindTile, header_)),
      title_(new PlainLabel(header_)),
      subtitle_(new PlainLabel(header_)),
      inputLayout_(new QVBoxLayout) {
    ThemePainting::applyTextStyle(*title_, AppTheme::title3.weighted(FontWeight::bold),
                                  AppTheme::ink);
    ThemePainting::applyTextStyle(*subtitle_, AppTheme::body, AppTheme::muted);
    // Why a kind cannot work on this desktop takes more than the line a description takes.
    subtitle_->setWordWrap(true);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(static_cast<int>(Picker::cardTitleSpacing));
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    auto* headerLayout = new QHBoxLayout(header_);
    const int headerPadding = static_cast<int>(Picker::cardHeaderPadding);
    headerLayout->setContentsMargins(headerPadding, headerPadding, headerPadding, headerPadding);
    headerLayout->setSpacing(static_cast<int>(Picker::cardHeaderSpacing));
    headerLayout->addWidget(tile_, 0, Qt::AlignVCenter);
    // The titles take the width that the tile leaves, which is the width the subtitle wraps in.
    headerLayout->addLayout(titles, 1);

    const int inputPadding = static_cast<int>(Picker::cardInputPadding);
    inputLayout_->setContentsMargins(inputPadding, inputPadding, inputPadding, inputPadding);
    inputLayout_->setSpacing(static_cast<int>(Picker::cardInputSpacing));

    auto* layout = new QVBoxLayout(this);
    // No margins here, so that the header tint and the divider reach the card's edges; the header
    // and the input area bring their own padding.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(new DividerLine(Qt::Horizontal, this));
    // The input layout had no parent until now; the card owns it from here on.
    layout->addLayout(inputLayout_);
}

void ActionCardView::setKind(SystemSymbol symbol, const QString& title, const QString& subtitle) {
    tile_->setSymbol(symbol);
    title_->setText(title);
    subtitle_->setText(subtitle);
}

void ActionCardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath card = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                    AppTheme::cardCornerRadius);
    painter.fillPath(card, ThemePainting::color(AppTheme::panel));
    // The header is a plain rectangle and would stick out at the round upper corners, so it is
    // clipped to the card. The clip has to be gone before the outline is drawn: the pen runs along
    // the same path, and its outer half would be cut off.
    painter.save();
    painter.setClipPath(card);
    painter.fillRect(header_->geometry(), ThemePainting::color(Picker::cardHeaderFill));
    painter.restore();
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(card);
}

}  // namespace quorelle
