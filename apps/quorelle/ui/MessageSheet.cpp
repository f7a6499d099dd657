#include "MessageSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "GhostButton.h"
#include "PlainLabel.h"
#include "PrimaryButton.h"
#include "SheetWindow.h"
#include "ThemePainting.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

namespace {

// The details may quote a server: shown as they are, never as markup.
QLabel* wrappingLabel(const QString& text, TextStyle style, Rgba color, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ThemePainting::applyTextStyle(*label, style, color);
    return label;
}

}  // namespace

MessageSheet::MessageSheet(const QString& windowTitle, const QString& text, const QString& details,
                           QWidget* parent)
    : QDialog(parent),
      text_(wrappingLabel(text, AppTheme::headline, AppTheme::ink, this)),
      details_(wrappingLabel(details, AppTheme::callout, AppTheme::muted, this)),
      ok_(new PrimaryButton(QStringLiteral("OK"), this)),
      buttons_(new QHBoxLayout) {
    setWindowTitle(windowTitle);
    ThemePainting::applyScreenPalette(*this);
    details_->setVisible(!details.isEmpty());
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);
    setDefaultButton(*this, *ok_);

    buttons_->setSpacing(static_cast<int>(MainWindowLayout::messageButtonSpacing));
    buttons_->addStretch(1);
    buttons_->addWidget(ok_);

    const int padding = static_cast<int>(MainWindowLayout::contentPadding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(MainWindowLayout::actionsSpacing));
    layout->addWidget(text_);
    layout->addWidget(details_);
    layout->addSpacing(static_cast<int>(MainWindowLayout::actionsSpacing));
    layout->addLayout(buttons_);
    // As tall as its wrapped text at that width, so that the lines keep together.
    const int width = static_cast<int>(MainWindowLayout::messageSheetWidth);
    setFixedSize(width, layout->heightForWidth(width));
    ok_->setFocus();
}

QAbstractButton* MessageSheet::addButton(const QString& title) {
    auto* button = new GhostButton(title, this);
    buttons_->insertWidget(0, button);
    return button;
}

QString MessageSheet::text() const {
    return text_->text();
}

QString MessageSheet::details() const {
    return details_->text();
}

}  // namespace quorelle
