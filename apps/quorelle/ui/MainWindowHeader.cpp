#include "MainWindowHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "GhostButton.h"
#include "PlainLabel.h"
#include "ThemePainting.h"
#include "quorelle/screens/MainWindowLayout.h"
#include "quorelle/screens/MainWindowModel.h"

namespace quorelle {

MainWindowHeader::MainWindowHeader(QWidget* parent) : QWidget(parent) {
    auto* title = new PlainLabel(QString::fromLatin1(MainWindowModel::kTitle), this);
    ThemePainting::applyTextStyle(*title, AppTheme::screenTitle, AppTheme::ink);
    auto* subtitle = new PlainLabel(QString::fromLatin1(MainWindowModel::kSubtitle), this);
    ThemePainting::applyTextStyle(*subtitle, AppTheme::callout, AppTheme::muted);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(static_cast<int>(MainWindowLayout::headerTitleSpacing));
    titles->addWidget(title);
    titles->addWidget(subtitle);

    auto* calibrate = new GhostButton(QString::fromLatin1(MainWindowModel::kCalibrateTitle), this);
    calibrate->setSymbol(SystemSymbol::sliders);
    auto* settings = new GhostButton(QString::fromLatin1(MainWindowModel::kSettingsTitle), this);
    settings->setSymbol(SystemSymbol::gear);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titles);
    layout->addStretch(1);
    layout->addWidget(calibrate, 0, Qt::AlignVCenter);
    layout->addSpacing(static_cast<int>(MainWindowLayout::headerButtonSpacing));
    layout->addWidget(settings, 0, Qt::AlignVCenter);

    connect(calibrate, &GhostButton::clicked, this, &MainWindowHeader::calibrateClicked);
    connect(settings, &GhostButton::clicked, this, &MainWindowHeader::settingsClicked);
}

}  // namespace quorelle
