#include "MainWindowContent.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "ActionRowView.h"
#include "CornerTableView.h"
#include "MainWindowHeader.h"
#include "NoticeBanner.h"
#include "PlainLabel.h"
#include "ThemePainting.h"
#include "TrackpadMapView.h"
#include "TrackpadPanel.h"
#include "quorelle/screens/MainWindowLayout.h"
#include "quorelle/screens/MainWindowModel.h"
#include "quorelle/screens/PermissionFix.h"
#include "quorelle/screens/TrackpadMapLayout.h"

namespace quorelle {

namespace {

// Installs the layout on the section, which then owns it. Zero margins keep the sections flush
// with each other, as the outer column already adds the padding.
QVBoxLayout* sectionLayout(QWidget& section) {
    auto* layout = new QVBoxLayout(&section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(MainWindowLayout::actionsSpacing));
    return layout;
}

QLabel* headline(const QString& text, QWidget& parent) {
    auto* label = new PlainLabel(text, &parent);
    ThemePainting::applyTextStyle(*label, AppTheme::headline, AppTheme::ink);
    return label;
}

}  // namespace

// The sections are made top to bottom, which is the order Tab goes through their controls.
MainWindowContent::MainWindowContent(MainWindowModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    ThemePainting::applyScreenPalette(*this);
    auto* header = new MainWindowHeader(this);
    saveFailureNotice_ = new NoticeBanner(this);
    gesturesOffNotice_ = new NoticeBanner(this);
    permissionNotice_ = new NoticeBanner(this);
    extensionNotice_ = new NoticeBanner(this);
    notice_ = new NoticeBanner(this);
    trackpadPanel_ = new TrackpadPanel(this);
    notice_->setObjectName(QStringLiteral("rejectedDocumentNotice"));
    saveFailureNotice_->setObjectName(QStringLiteral("saveFailureNotice"));
    saveFailureNotice_->setActionTitle(MainWindowModel::kRetrySaveTitle);
    connect(saveFailureNotice_, &NoticeBanner::actionClicked, this, [this] { model_.retrySave(); });
    permissionNotice_->setObjectName(QStringLiteral("permissionNotice"));
    connect(permissionNotice_, &NoticeBanner::actionClicked, this,
            &MainWindowContent::fixPermissionsClicked);
    gesturesOffNotice_->setObjectName(QStringLiteral("gesturesOffNotice"));
    gesturesOffNotice_->setActionTitle(std::string(MainWindowModel::kSwitchOnTitle));
    connect(gesturesOffNotice_, &NoticeBanner::actionClicked, this,
            [this] { model_.switchCornerGesturesOn(); });
    extensionNotice_->setObjectName(QStringLiteral("shellExtensionNotice"));
    extensionNotice_->setActionTitle(std::string(MainWindowModel::kEnableShellExtensionTitle));
    connect(extensionNotice_, &NoticeBanner::actionClicked, this,
            &MainWindowContent::enableShellExtensionClicked);

    connect(header, &MainWindowHeader::calibrateClicked, this,
            [this] { model_.setShowingCalibration(true); });
    connect(header, &MainWindowHeader::settingsClicked, this,
            [this] { model_.setShowingSettings(true); });
    connect(&trackpadPanel_->map(), &TrackpadMapView::cornerClicked, this,
            [this](TrackpadCorner corner) {
                model_.selectCorner(corner, CornerSelectionSource::trackpadMap);
            });

    const int padding = static_cast<int>(MainWindowLayout::contentPadding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(MainWindowLayout::sectionSpacing));
    layout->addWidget(header);
    layout->addWidget(saveFailureNotice_);
    layout->addWidget(gesturesOffNotice_);
    layout->addWidget(permissionNotice_);
    layout->addWidget(extensionNotice_);
    layout->addWidget(notice_);
    layout->addWidget(trackpadPanel_);
    layout->addWidget(makeActionsSection());
    layout->addWidget(makeAllCornersSection());
    layout->addStretch(1);

    refresh();
}

// Sets actionsTitle_ and actionRows_. The headline starts empty because its text depends on the
// selected corner and arrives with refresh().
QWidget* MainWindowContent::makeActionsSection() {
    auto* section = new QWidget(this);
    QVBoxLayout* layout = sectionLayout(*section);
    actionsTitle_ = headline(QString(), *section);
    layout->addWidget(actionsTitle_);
    for (std::size_t index = 0; index < actionRows_.size(); ++index) {
        actionRows_[index] = new ActionRowView(section);
        // Captures the row's position, not its pattern, so a click asks for whatever pattern the
        // model has in that row at that moment.
        connect(actionRows_[index], &ActionRowView::changeClicked, this,
                [this, index] { model_.openActionPicker(model_.actionRows()[index].pattern); });
        layout->addWidget(actionRows_[index]);
    }
    return section;
}

QWidget* MainWindowContent::makeAllCornersSection() {
    auto* section = new QWidget(this);
    QVBoxLayout* layout = sectionLayout(*section);
    layout->addWidget(headline(QString::fromLatin1(MainWindowModel::kAllCornersTitle), *section));
    cornerTable_ = new CornerTableView(section);
    connect(cornerTable_, &CornerTableView::cornerClicked, this, [this](TrackpadCorner corner) {
        model_.selectCorner(corner, CornerSelectionSource::cornerTable);
    });
    layout->addWidget(cornerTable_);
    return section;
}

void MainWindowContent::refresh() {
    notice_->setNotice(model_.rejectedDocumentNotice());
    gesturesOffNotice_->setNotice(model_.gesturesOffNotice());
    saveFailureNotice_->setNotice(model_.saveFailureNotice());
    const std::optional<PermissionNotice> permission = model_.permissionNotice();
    permissionNotice_->setNotice(permission ? std::optional(permission->text) : std::nullopt);
    permissionNotice_->setActionTitle(permission && permission->offersFix
                                          ? std::optional<std::string>(PermissionFix::kButtonTitle)
                                          : std::nullopt);
    extensionNotice_->setNotice(model_.shellExtensionNotice());
    trackpadPanel_->map().setState(model_.selectedCorner(), model_.cornerZone());
    actionsTitle_->setText(QString::fromStdString(model_.actionsTitle()));
    const std::array<ActionRow, 2> rows = model_.actionRows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        actionRows_[index]->setRow(rows[index]);
    }
    cornerTable_->setRows(model_.cornerTableRows());
    fitTrackpadPanel();
}

// A new width matters as well as a new height: it can wrap a notice onto more or fewer lines.
void MainWindowContent::resizeEvent(QResizeEvent*) {
    fitTrackpadPanel();
}

void MainWindowContent::setVisibleHeight(int height) {
    visibleHeight_ = height;
    fitTrackpadPanel();
}

// The drawing's panel takes what the rest of the column leaves of the window's height, within
// limits. The rest is measured as laid out, because its text is as tall as the desktop's font
// makes it: a fixed allowance would push the table past the window's edge with one font and
// leave a gap below it with another. The height is the one the content is seen in, not its own:
// a scroll area makes the content as tall as its sections ask, the drawing included, and a
// drawing fitted to that height would keep the content scrolling once it had.
void MainWindowContent::fitTrackpadPanel() {
    const int shownHeight = std::max(visibleHeight_.value_or(height()), minimumHeight());
    const double panelHeight =
        TrackpadMapLayout::panelHeight(static_cast<double>(shownHeight), restOfColumnHeight());
    trackpadPanel_->setFixedHeight(
        static_cast<int>(panelHeight + 2 * MainWindowLayout::trackpadPanelPadding));
}

// Every shown section but the drawing, as tall as it asks to be at the column's width, with the
// spacing that follows it; the column's padding; the drawing panel's own padding.
double MainWindowContent::restOfColumnHeight() const {
    const int width = this->width() - 2 * static_cast<int>(MainWindowLayout::contentPadding);
    double height =
        2 * MainWindowLayout::contentPadding + 2 * MainWindowLayout::trackpadPanelPadding;
    const QLayout& column = *layout();
    for (int index = 0; index < column.count(); ++index) {
        const QWidget* section = column.itemAt(index)->widget();
        if (section == nullptr || section == trackpadPanel_ || !section->isVisibleTo(this)) {
            continue;
        }
        const int sectionHeight = section->hasHeightForWidth() ? section->heightForWidth(width)
                                                               : section->sizeHint().height();
        height += sectionHeight + MainWindowLayout::sectionSpacing;
    }
    return height;
}

}  // namespace quorelle
