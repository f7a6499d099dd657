/*
 * Builds a settings dialog around a model and keeps its widgets in step with it. Clicks and
 * toggles call the model; when the model reports a change, refresh() copies subtitles, switch
 * states and the visibility of the extra buttons back into the widgets. The model has to exist
 * before the rows, which are built from it, and the rows before the first refresh(), which writes
 * to them.
 */
#include "SettingsSheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "DividerLine.h"
#include "GhostButton.h"
#include "MailtoUrl.h"
#include "PlainLabel.h"
#include "PrimaryButton.h"
#include "SettingsRowView.h"
#include "SheetWindow.h"
#include "ThemePainting.h"
#include "ToggleSwitch.h"
#include "Updater.h"
#include "quorelle/screens/MainWindowLayout.h"
#include "quorelle/screens/SettingsLayout.h"

namespace quorelle {

namespace {

QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

// Gathers what the model needs from the application. The share menu's callback stays empty here
// because it needs the sheet itself; the constructor fills it in before the model is made.
SettingsEnvironment environmentFor(ConfigurationStore& store, MainQueue& queue,
                                   const SettingsServices& services, AnalyticsSink analytics) {
    // A lambda that captures this by reference refers to the updater itself, not to the local
    // name, so it stays valid after the function returns. The updater must outlive the model.
    Updater& updater = services.updater;
    return SettingsEnvironment{
        .store = store,
        .loginItems = services.loginItems,
        .userDefaults = services.userDefaults,
        .queue = queue,
        .texts = PlatformTexts::current(),
        .productAddress = services.productAddress,
        .feedbackAddress = services.feedbackAddress,
        .updater = &updater,
        .checkForUpdates = [&updater] { updater.checkForUpdates(); },
        .openEmail =
            [&workspace = services.workspace](const std::string& recipient,
                                              const std::string& subject, const std::string& body) {
                return openEmail(workspace, recipient, subject, body);
            },
        .copyToClipboard =
            [](const std::string& text) { QGuiApplication::clipboard()->setText(qString(text)); },
        .showShareMenu = {},
        .openLoginItemsSettings = services.openLoginItemsSettings,
        .analytics = std::move(analytics),
    };
}

// Sets a switch to what the model says without reporting it as the user's change.
void showChecked(ToggleSwitch& toggle, bool checked) {
    // toggled() is emitted for setChecked as well as for a click. Without the blocker, refresh()
    // would call the model's setter, possibly from inside the model's own change callback.
    const QSignalBlocker blocker(toggle);
    toggle.setChecked(checked);
}

}  // namespace

SettingsSheet::SettingsSheet(ConfigurationStore& store, MainQueue& queue,
                             const SettingsServices& services, AnalyticsSink analytics,
                             QWidget* parent)
    : QDialog(parent) {
    SettingsEnvironment environment = environmentFor(store, queue, services, std::move(analytics));
    environment.showShareMenu = [this] { showShareMenu(); };
    // The second argument is how the model closes the sheet: it calls back into accept() and needs
    // no knowledge of the dialog.
    model_ = std::make_unique<SettingsModel>(std::move(environment), [this] { accept(); });

    setWindowTitle(QString::fromLatin1(SettingsModel::kTitle));
    setUpSheet(*this, ThemePainting::size(MainWindowLayout::settingsSheetSize).toSize());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(new DividerLine(Qt::Horizontal, this));
    layout->addWidget(makeRows(), 1);
    layout->addWidget(new DividerLine(Qt::Horizontal, this));
    layout->addWidget(makeFooter());

    Updater* updater = &services.updater;
    // The updater outlives the sheet, so `this` is given as the context: the connection ends with
    // the sheet and no later result reaches a model that is gone.
    connect(updater, &Updater::foundValidUpdate, this, [this, updater] {
        model_->receiveUpdateCheckResult(updater, UpdateCheckResult::foundUpdate);
    });
    connect(updater, &Updater::foundNoUpdate, this, [this, updater] {
        model_->receiveUpdateCheckResult(updater, UpdateCheckResult::foundNoUpdate);
    });
    // Set after the rows are built, since refresh() follows the pointers in optionRows_, which are
    // null until makeRows() has run. The call below fills in the first subtitles and switch
    // states.
    model_->setOnChange([this] { refresh(); });
    refresh();
}

// The menu's actions call into the model: the menu goes first.
SettingsSheet::~SettingsSheet() {
    // Left to the base class, which deletes children, the menu would outlive model_. The pointer
    // is null once a closed menu has deleted itself, and deleting null does nothing.
    delete shareMenu_;
}

// Tied to showing rather than to construction, so the model's appear() runs again if the same
// sheet is shown again.
void SettingsSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    model_->appear();
}

QWidget* SettingsSheet::makeHeader() {
    auto* header = new QWidget(this);
    auto* title = new PlainLabel(QString::fromLatin1(SettingsModel::kTitle), header);
    ThemePainting::applyTextStyle(*title, AppTheme::screenTitle, AppTheme::ink);
    auto* layout = new QHBoxLayout(header);
    const int inset = static_cast<int>(SettingsLayout::inset);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(title);
    return header;
}

QWidget* SettingsSheet::makeRows() {
    auto* area = new QWidget(this);
    // A plain child widget leaves its background unpainted, so the colour shows only with both the
    // palette entry and the auto-fill flag.
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, ThemePainting::color(AppTheme::soft));
    area->setPalette(palette);
    area->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(area);
    const int inset = static_cast<int>(SettingsLayout::inset);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(static_cast<int>(SettingsLayout::rowSpacing));
    // Icons, titles, button texts and the enabled state are read once, here. refresh() updates
    // just the subtitles of these rows, so anything else that is to change while the sheet is open
    // has to be added there.
    const std::array<SettingsOptionRow, 3> rows = model_->optionRows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        auto* row = new SettingsRowView(systemSymbolNamed(rows[index].iconName),
                                        qString(rows[index].title), area);
        auto* button = new GhostButton(qString(rows[index].actionTitle), row);
        button->setEnabled(!rows[index].isActionDisabled);
        // Rows are made afresh on every look, so the click asks for the row of its moment.
        connect(button, &QAbstractButton::clicked, this,
                [this, index] { model_->optionRows()[index].action(); });
        row->addControl(button);
        layout->addWidget(row);
        optionRows_[index] = row;
        // Relies on the model listing the sharing row first: showShareMenu() places its menu under
        // this button.
        if (index == 0) {
            shareButton_ = button;
        }
    }
    // Without this row loginItemRow_ stays null, which is what refresh() checks before touching
    // the row's widgets.
    if (model_->hasLoginItemRow()) {
        layout->addWidget(makeLoginItemRow(area));
    }
    // The two switch rows differ in icon, title and the model's setter. The last argument receives
    // the widgets, so that refresh() can find them later.
    layout->addWidget(makeSwitchRow(area, SettingsModel::kCornerGesturesIcon,
                                    SettingsModel::kCornerGesturesTitle,
                                    &SettingsModel::setCornerGesturesEnabled, cornerGestures_));
    layout->addWidget(makeSwitchRow(area, SettingsModel::kCornerTapFilterIcon,
                                    SettingsModel::kCornerTapFilterTitle,
                                    &SettingsModel::setCornerTapFilterEnabled, cornerTapFilter_));
    layout->addStretch(1);
    return area;
}

SettingsRowView* SettingsSheet::makeLoginItemRow(QWidget* parent) {
    loginItemRow_ =
        new SettingsRowView(systemSymbolNamed(SettingsModel::kLoginItemIcon),
                            QString::fromLatin1(SettingsModel::kLoginItemTitle), parent);
    loginItemOpenButton_ =
        new GhostButton(QString::fromLatin1(SettingsModel::kOpenTitle), loginItemRow_);
    connect(loginItemOpenButton_, &QAbstractButton::clicked, this,
            [this] { model_->openLoginItemsSettings(); });
    loginItemSwitch_ = new ToggleSwitch(loginItemRow_);
    // The switch is given no text, so it borrows the row's title as its name for screen readers.
    loginItemSwitch_->setAccessibleName(QString::fromLatin1(SettingsModel::kLoginItemTitle));
    connect(loginItemSwitch_, &QAbstractButton::toggled, this,
            [this](bool enabled) { model_->setLoginItemEnabled(enabled); });
    // The button comes before the switch, so the switch keeps its place at the edge when the
    // button is hidden.
    loginItemRow_->addControl(loginItemOpenButton_);
    loginItemRow_->addControl(loginItemSwitch_);
    return loginItemRow_;
}

// `change` is the model's setter for this switch, and `views` is filled in for the caller. Both
// rows share one retry action, retrySave(), which takes no hint of the row it came from.
SettingsRowView* SettingsSheet::makeSwitchRow(QWidget* parent, const char* icon, const char* title,
                                              void (SettingsModel::*change)(bool),
                                              SwitchRowViews& views) {
    // Decoded as UTF-8 so that characters beyond ASCII survive: read as Latin-1, the two bytes of
    // "é" would become two characters.
    views.row = new SettingsRowView(systemSymbolNamed(icon), QString::fromUtf8(title), parent);
    views.retry = new GhostButton(QString::fromLatin1(SettingsModel::kRetrySaveTitle), views.row);
    connect(views.retry, &QAbstractButton::clicked, this, [this] { model_->retrySave(); });
    views.toggle = new ToggleSwitch(views.row);
    views.toggle->setAccessibleName(QString::fromUtf8(title));
    // The setter's pointer is captured by value, as the parameter is gone by the time of a click.
    // It is applied to the raw pointer because unique_ptr has no ->* operator.
    connect(views.toggle, &QAbstractButton::toggled, this,
            [this, change](bool enabled) { (model_.get()->*change)(enabled); });
    views.row->addControl(views.retry);
    views.row->addControl(views.toggle);
    return views.row;
}

// The subtitle, the retry button and the switch come from one snapshot of the model, so they agree
// with one another.
void SettingsSheet::showSwitchRow(const SwitchRowViews& views, const CornerGesturesRow& row) {
    views.row->setSubtitle(qString(row.subtitle));
    views.retry->setVisible(row.showsRetryButton);
    showChecked(*views.toggle, row.isOn);
}

QWidget* SettingsSheet::makeFooter() {
    auto* footer = new QWidget(this);
    footer->setFixedHeight(static_cast<int>(SettingsLayout::footerHeight));
    auto* done = new PrimaryButton(QString::fromLatin1(SettingsModel::kDoneTitle), footer);
    // Goes to the model rather than straight to accept(), so the model has its say before the
    // sheet closes.
    connect(done, &QAbstractButton::clicked, this, [this] { model_->done(); });
    setDefaultButton(*this, *done);
    auto* layout = new QHBoxLayout(footer);
    const int inset = static_cast<int>(SettingsLayout::inset);
    layout->setContentsMargins(inset, 0, inset, 0);
    layout->addStretch(1);
    layout->addWidget(done, 0, Qt::AlignVCenter);
    return footer;
}

// Below the button, as a small menu: Linux desktops have no common sharing picker. Its trailing
// edge lines up with the button's, so that it stays over the sheet.
void SettingsSheet::showShareMenu() {
    // Clears away a menu that is still open or still waiting for its deferred deletion, so there
    // is at most one. Deleting it also sets the pointer to null.
    delete shareMenu_;
    shareMenu_ = new QMenu(this);
    shareMenu_->setAttribute(Qt::WA_DeleteOnClose);
    shareMenu_->addAction(QString::fromLatin1(SettingsModel::kCopyTextTitle), this,
                          [this] { model_->copyShareText(); });
    shareMenu_->addAction(QString::fromLatin1(SettingsModel::kSendByEmailTitle), this,
                          [this] { model_->emailShareText(); });
    ThemePainting::applyScreenPalette(*shareMenu_);
    // Measured after the actions are added, since they decide the menu's width. For a button 80
    // wide and 30 high and a menu 200 wide, the anchor is (-120, 30): the menu spans -120 to 80
    // and ends where the button does.
    const QPoint anchor(shareButton_->width() - shareMenu_->sizeHint().width(),
                        shareButton_->height());
    // popup() returns at once, so the model's call that led here is not held up while the menu is
    // open.
    shareMenu_->popup(shareButton_->mapToGlobal(anchor));
}

// Copies the whole state on every change instead of tracking what changed, so it can be called at
// any time after the rows exist.
void SettingsSheet::refresh() {
    const std::array<SettingsOptionRow, 3> rows = model_->optionRows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        optionRows_[index]->setSubtitle(qString(rows[index].subtitle));
    }
    if (loginItemRow_) {
        const LoginItemRow loginItem = model_->loginItemRow();
        loginItemRow_->setSubtitle(qString(loginItem.subtitle));
        loginItemOpenButton_->setVisible(loginItem.showsOpenButton);
        showChecked(*loginItemSwitch_, loginItem.isOn);
    }
    showSwitchRow(cornerGestures_, model_->cornerGesturesRow());
    showSwitchRow(cornerTapFilter_, model_->cornerTapFilterRow());
}

}  // namespace quorelle
