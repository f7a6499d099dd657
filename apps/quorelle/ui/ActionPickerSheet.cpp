/*
 * Connects a picker model to the widgets of a dialog. Input goes one way: signals call the model,
 * and the model's change callback runs refresh(), which writes the whole state back into rows,
 * card, inputs, lists and popup. The inputs of the different kinds are created once in one column,
 * and refreshInputs() shows those of the chosen kind. Because refresh() touches widgets from every
 * part, the constructor builds everything before it sets the callback. The destructor cuts the
 * connections first, since the model is destroyed before the child widgets.
 */
#include "ActionPickerSheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <limits>

#include "AccessibilityPopup.h"
#include "ActionCardView.h"
#include "ActionKindRowView.h"
#include "ChoiceListPopover.h"
#include "DividerLine.h"
#include "DropdownField.h"
#include "FieldBox.h"
#include "GhostButton.h"
#include "KeyCombinationField.h"
#include "PlainLabel.h"
#include "PrimaryButton.h"
#include "SheetWindow.h"
#include "ThemePainting.h"
#include "quorelle/config/FileContents.h"
#include "quorelle/config/PlatformTexts.h"
#include "quorelle/screens/ActionPickerLayout.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

namespace {

namespace Picker = ActionPickerLayout;

QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Text inputs draw no box of their own: the field box around them does.
void makeChromeless(QWidget& input, TextStyle style) {
    // The transparent base lets the surrounding box show through, and the two text colours are set
    // because the palette would otherwise bring its own.
    input.setFont(ThemePainting::font(style));
    QPalette palette = input.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ThemePainting::color(AppTheme::ink));
    palette.setColor(QPalette::PlaceholderText, ThemePainting::color(AppTheme::muted));
    input.setPalette(palette);
}

// The entry names the file, and anyone may have put anything there: it is read like every
// other file from outside, never waiting and only up to 1 MiB. Qt would open it itself when the
// icon is first painted, and a named pipe there would hang the list.
QIcon imageFileIcon(const std::string& path) {
    std::string bytes;
    QPixmap image;
    // A true result means that reading failed. The image format is found from the bytes, not from
    // the file's name. Both failures give a null icon, which applicationIcon() replaces with the
    // generic one.
    if (readFileContents(path, bytes) ||
        !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<uint>(bytes.size()))) {
        return {};
    }
    return QIcon(image);
}

}  // namespace

ActionPickerSheet::ActionPickerSheet(std::unique_ptr<ActionPickerModel> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
    setWindowTitle(QString::fromLatin1(ActionPickerModel::kTitle));
    setUpSheet(*this, ThemePainting::size(MainWindowLayout::actionPickerSheetSize).toSize());

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(makeKindList());
    middle->addWidget(new DividerLine(Qt::Vertical, this));
    middle->addWidget(makeDetailPane(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(new DividerLine(Qt::Horizontal, this));
    layout->addLayout(middle, 1);
    layout->addWidget(new DividerLine(Qt::Horizontal, this));
    layout->addWidget(makeFooter());

    makePopovers();
    accessibilityPopup_ = new AccessibilityPopup(PlatformTexts::current(), this);
    // Neither answer hides the popup here. The model decides, and refresh() then shows or hides
    // it.
    connect(accessibilityPopup_, &AccessibilityPopup::notNowClicked, this,
            [this] { model_->declineAccessibility(); });
    connect(accessibilityPopup_, &AccessibilityPopup::enableClicked, this,
            [this] { model_->enableAccessibility(); });

    // Coming back from the settings the popup sent the user to.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Losing the focus is reported through the same signal and is of no interest here.
                if (state == Qt::ApplicationActive) {
                    model_->applicationBecameActive();
                }
            });

    // From here on a change in the model may run refresh() at any time, so the widgets it uses
    // must exist by now.
    model_->setOnChange([this] { refresh(); });
    // The first fill, as nothing has changed yet. It also hides the popup explicitly when there is
    // no alert; a child that was never hidden would appear together with the sheet.
    refresh();
}

// The lists close as they go, and the key field may lose the focus as the sheet's widgets go:
// neither must reach the model, which goes first.
ActionPickerSheet::~ActionPickerSheet() {
    // Once the body of the destructor is done, model_ is destroyed, and the remaining child
    // widgets go only after that in the base class. A callback or signal from them would then
    // reach a dead model.
    model_->setOnChange({});
    disconnect(keysField_, nullptr, this, nullptr);
    for (ChoiceListPopover* popover : {appPopover_, mediaPopover_, shortcutPopover_}) {
        disconnect(popover, nullptr, this, nullptr);
        // Deleted now, while the sheet is still whole. A deleted child leaves its parent's list,
        // so the base class does not delete it a second time.
        delete popover;
    }
}

void ActionPickerSheet::reject() {
    // Cancelling tells the outside world, which may delete this sheet on the spot. The guarded
    // pointer is null then, and the base class is not called on a dead object. Escape and closing
    // the window arrive here as well, so they cancel the model just like the button.
    const QPointer<ActionPickerSheet> self(this);
    model_->cancel();
    if (self) {
        QDialog::reject();
    }
}

// A kind low in the list, such as Media for a media action, starts in view.
void ActionPickerSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The rows have no final positions before the layouts have run, and scrolling to one would
    // then go by old geometry. So the sheet is laid out first, then the list, and only then is the
    // row looked up.
    layout()->activate();
    kindList_->widget()->adjustSize();
    kindList_->ensureWidgetVisible(kindRows_[model_->selectedKindIndex()], 0,
                                   static_cast<int>(Picker::kindListPadding));
}

QWidget* ActionPickerSheet::makeHeader() {
    auto* header = new QWidget(this);
    auto* title = new PlainLabel(QString::fromLatin1(ActionPickerModel::kTitle), header);
    ThemePainting::applyTextStyle(*title, AppTheme::title2.weighted(FontWeight::bold),
                                  AppTheme::ink);
    // Read once, as refresh() does not update it: the slot has to stay the same while the sheet
    // lives.
    auto* slot = new PlainLabel(QString::fromStdString(model_->slotTitle()), header);
    ThemePainting::applyTextStyle(*slot, AppTheme::body, AppTheme::muted);
    auto* layout = new QVBoxLayout(header);
    const int padding = static_cast<int>(Picker::headerPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(Picker::headerSpacing));
    layout->addWidget(title);
    layout->addWidget(slot);
    return header;
}

QWidget* ActionPickerSheet::makeKindList() {
    auto* list = new QWidget;
    ThemePainting::fillBackground(*list, AppTheme::soft);
    auto* layout = new QVBoxLayout(list);
    const int padding = static_cast<int>(Picker::kindListPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(Picker::kindRowSpacing));
    const auto& templates = model_->kindTemplates();
    // The position in kindRows_ is the position in the model's templates. The clicks, refresh()
    // and showEvent() all rely on that, so rows must be neither skipped nor sorted here.
    for (std::size_t index = 0; index < templates.size(); ++index) {
        auto* row =
            new ActionKindRowView(QString::fromStdString(templates[index].title()),
                                  QString::fromStdString(model_->kindSubtitle(index)), list);
        // The index is captured by value, since the loop variable is gone when the click comes.
        connect(row, &ActionKindRowView::clicked, this,
                [this, index] { model_->selectKind(index); });
        layout->addWidget(row);
        kindRows_.push_back(row);
    }
    layout->addStretch(1);

    kindList_ = new QScrollArea(this);
    // The rows take the focus, one Tab stop for the list; the area follows the focused one.
    kindList_->setFocusPolicy(Qt::NoFocus);
    kindList_->setFixedWidth(static_cast<int>(Picker::kindListWidth));
    kindList_->setFrameShape(QFrame::NoFrame);
    kindList_->setWidgetResizable(true);
    // Nothing is lost to the side: the rows follow the width of the area and shorten their texts.
    kindList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area takes ownership of the list, which was made without a parent.
    kindList_->setWidget(list);
    ThemePainting::fillBackground(*kindList_->viewport(), AppTheme::soft);
    return kindList_;
}

QWidget* ActionPickerSheet::makeDetailPane() {
    auto* pane = new QWidget(this);
    card_ = new ActionCardView(pane);
    // Adding the inputs to the card's layout also gives them the card as parent.
    card_->inputLayout()->addWidget(makeInputs());
    auto* layout = new QVBoxLayout(pane);
    const int padding = static_cast<int>(Picker::detailPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(Picker::detailSpacing));
    layout->addWidget(card_);
    layout->addStretch(1);
    return pane;
}

QWidget* ActionPickerSheet::makeInputs() {
    auto* inputs = new QWidget;
    inputLabel_ = new PlainLabel(inputs);
    ThemePainting::applyTextStyle(*inputLabel_, AppTheme::caption.weighted(FontWeight::bold),
                                  AppTheme::muted);

    appField_ = new DropdownField(inputs);
    appField_->setAccessibleName(QStringLiteral("App"));
    // The click only asks the model. The list opens in refreshPopovers() once the model says it is
    // presented.
    connect(appField_, &DropdownField::clicked, this, [this] { model_->toggleAppPicker(); });

    urlField_ = new QLineEdit;
    // Qt's default cuts a longer paste at 32,767 characters without a word; the model sees the
    // whole text and says why it is too long instead.
    urlField_->setMaxLength(std::numeric_limits<int>::max());
    urlField_->setFrame(false);
    urlField_->setAccessibleName(QStringLiteral("URL"));
    urlField_->setPlaceholderText(QString::fromLatin1(ActionPickerModel::kURLPrompt));
    makeChromeless(*urlField_, AppTheme::body);
    // textEdited comes from the user's typing and not from setText(), so what refreshInputs()
    // writes does not return to the model.
    connect(urlField_, &QLineEdit::textEdited, this,
            [this](const QString& value) { model_->setURLString(value.toStdString()); });
    urlBox_ = new FieldBox(urlField_, Picker::textField, inputs);

    keysField_ = new KeyCombinationField(inputs);
    // The field reports raw key events and what the user wants; the recording itself is kept in
    // the model, and refreshKeysField() brings its state back.
    connect(keysField_, &KeyCombinationField::recordingRequested, this,
            [this] { model_->startRecordingKeys(); });
    connect(keysField_, &KeyCombinationField::recordingAbandoned, this,
            [this] { model_->stopRecordingKeys(); });
    connect(keysField_, &KeyCombinationField::keyPressed, this,
            [this](unsigned int code) { model_->pressRecordedKey(code); });
    connect(keysField_, &KeyCombinationField::keyReleased, this,
            [this](unsigned int code) { model_->releaseRecordedKey(code); });
    connect(keysField_, &KeyCombinationField::clearClicked, this,
            [this] { model_->clearKeyCombination(); });
    keysRefusalLabel_ = new PlainLabel(inputs);
    keysRefusalLabel_->setWordWrap(true);
    ThemePainting::applyTextStyle(*keysRefusalLabel_, AppTheme::caption, AppTheme::muted);

    mediaField_ = new DropdownField(inputs);
    mediaField_->setAccessibleName(QStringLiteral("Media Action"));
    connect(mediaField_, &DropdownField::clicked, this, [this] { model_->toggleMediaPicker(); });

    snippetEditor_ = new QPlainTextEdit;
    snippetEditor_->setFrameShape(QFrame::NoFrame);
    snippetEditor_->setAccessibleName(QStringLiteral("Text"));
    // Tab goes on to the footer; a snippet that needs a tab character can be pasted.
    snippetEditor_->setTabChangesFocus(true);
    makeChromeless(*snippetEditor_, AppTheme::callout);
    snippetEditor_->viewport()->setAutoFillBackground(false);
    // Unlike textEdited above, this signal also comes when the program sets the text. The
    // comparison in refreshInputs() keeps that from going round in circles.
    connect(snippetEditor_, &QPlainTextEdit::textChanged, this,
            [this] { model_->setSnippetText(snippetEditor_->toPlainText().toStdString()); });
    snippetBox_ = new FieldBox(snippetEditor_, Picker::snippetEditor, inputs);

    shortcutField_ = new DropdownField(inputs);
    shortcutField_->setAccessibleName(text(PlatformTexts::current().shortcutTitle));
    connect(shortcutField_, &DropdownField::clicked, this,
            [this] { model_->toggleShortcutPicker(); });
    noShortcutsLabel_ = new PlainLabel(text(PlatformTexts::current().noShortcutsFound), inputs);
    noShortcutsLabel_->setWordWrap(true);
    ThemePainting::applyTextStyle(*noShortcutsLabel_, AppTheme::caption, AppTheme::muted);

    inputNote_ = new PlainLabel(inputs);
    // The name lets the note be found among the labels with findChild().
    inputNote_->setObjectName(QStringLiteral("inputNote"));
    inputNote_->setWordWrap(true);

    staticLabel_ = new PlainLabel;
    ThemePainting::applyTextStyle(*staticLabel_, AppTheme::callout, AppTheme::ink);
    // For the kinds that take no input: it shows their fixed example text in the place of a field.
    staticBox_ = new FieldBox(staticLabel_, Picker::staticField, inputs);

    auto* layout = new QVBoxLayout(inputs);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Picker::inputSpacing));
    // The order here is the order on the screen. Hidden widgets take no room in the column, so the
    // visible ones close up as if the others did not exist.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             inputLabel_, appField_, urlBox_, keysField_, keysRefusalLabel_, mediaField_,
             snippetBox_, shortcutField_, noShortcutsLabel_, staticBox_, inputNote_}) {
        layout->addWidget(widget);
    }
    return inputs;
}

QWidget* ActionPickerSheet::makeFooter() {
    auto* footer = new QWidget(this);
    ThemePainting::fillBackground(*footer, Picker::footerFill);
    removeButton_ = new GhostButton(QString::fromLatin1(ActionPickerModel::kRemoveTitle), footer);
    cancelButton_ = new GhostButton(QString::fromLatin1(ActionPickerModel::kCancelTitle), footer);
    assignButton_ = new PrimaryButton(QString::fromLatin1(ActionPickerModel::kAssignTitle), footer);
    connect(removeButton_, &GhostButton::clicked, this, [this] { model_->remove(); });
    // Through reject() and not straight to the model, so that the button, Escape and closing the
    // window end the same way.
    connect(cancelButton_, &GhostButton::clicked, this, &ActionPickerSheet::reject);
    connect(assignButton_, &PrimaryButton::clicked, this, [this] { model_->assign(); });
    setDefaultButton(*this, *assignButton_);
    auto* layout = new QHBoxLayout(footer);
    const int padding = static_cast<int>(Picker::footerPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(Picker::footerSpacing));
    layout->addWidget(removeButton_);
    // The stretch keeps removing at the left edge, apart from cancelling and assigning at the
    // right.
    layout->addStretch(1);
    layout->addWidget(cancelButton_);
    layout->addWidget(assignButton_);
    return footer;
}

void ActionPickerSheet::makePopovers() {
    appPopover_ = new ChoiceListPopover(static_cast<int>(Picker::appListWidth), this);
    appPopover_->setAccessibleName(QStringLiteral("Apps"));
    appPopover_->addSearchField(QString::fromLatin1(ActionPickerModel::kAppSearchPrompt),
                                QString::fromLatin1(ActionPickerModel::kNoAppsFound));
    appPopover_->setMaximumListHeight(static_cast<int>(Picker::appListMaximumHeight));
    connect(appPopover_, &ChoiceListPopover::searchTextChanged, this,
            [this](const QString& value) { model_->setAppSearchText(value.toStdString()); });
    connect(appPopover_, &ChoiceListPopover::chosen, this, [this](int index) {
        // The index counts rows of the filtered list, not of all apps, so the same filtered list
        // is asked for again. The local copy stays intact while the model takes in the choice, and
        // an index that no longer fits is dropped.
        const auto apps = model_->filteredApps();
        if (index >= 0 && static_cast<std::size_t>(index) < apps.size()) {
            model_->chooseApp(apps[static_cast<std::size_t>(index)]);
        }
    });

    mediaPopover_ = new ChoiceListPopover(static_cast<int>(Picker::mediaListWidth), this);
    mediaPopover_->setAccessibleName(QStringLiteral("Media Actions"));
    // The largest height Qt allows, which in effect means no limit: the list of commands is short
    // and fixed.
    mediaPopover_->setMaximumListHeight(QWIDGETSIZE_MAX);
    connect(mediaPopover_, &ChoiceListPopover::chosen, this, [this](int index) {
        // The index is a position in allMediaCommands, the order in which refreshPopovers() fills
        // the list.
        model_->chooseMediaCommand(allMediaCommands.at(static_cast<std::size_t>(index)));
    });

    shortcutPopover_ = new ChoiceListPopover(static_cast<int>(Picker::shortcutListWidth), this);
    shortcutPopover_->setAccessibleName(QStringLiteral("Shortcuts"));
    // Taken once, when the sheet is built; refreshPopovers() changes the rows but not this height.
    shortcutPopover_->setListHeight(static_cast<int>(model_->shortcutListHeight()));
    connect(shortcutPopover_, &ChoiceListPopover::chosen, this, [this](int index) {
        // The rows follow availableShortcuts() one to one, so the index needs no translation.
        model_->chooseShortcut(model_->availableShortcuts().at(static_cast<std::size_t>(index)));
    });

    for (ChoiceListPopover* popover : {appPopover_, mediaPopover_, shortcutPopover_}) {
        // A list can close without the model having asked for it. Without this the model would go
        // on taking it as presented, and the next refresh() would open it again.
        connect(popover, &ChoiceListPopover::closed, this, [this] { model_->closePickers(); });
    }
}

// Writes the complete state each time instead of tracking what changed, so it has to be harmless
// to repeat. The steps that would disturb the user, such as replacing typed text or showing an
// open list again, first compare with what is there.
void ActionPickerSheet::refresh() {
    for (std::size_t index = 0; index < kindRows_.size(); ++index) {
        kindRows_[index]->setSelected(index == model_->selectedKindIndex());
    }
    const ActionKindTemplate& chosen = model_->selectedTemplate();
    card_->setKind(systemSymbolNamed(chosen.iconName), QString::fromStdString(chosen.title()),
                   QString::fromStdString(model_->kindSubtitle(model_->selectedKindIndex())));
    refreshInputs();

    const bool canAssign = model_->canAssign();
    assignButton_->setEnabled(canAssign);
    // The look is set apart from the enabled state, so both have to follow canAssign() together.
    assignButton_->setDisabledLook(!canAssign);

    refreshPopovers();
    // Before the popup is shown, so that it opens with the right hint and does not change under
    // the reader's eyes.
    accessibilityPopup_->setAwaitingReturn(model_->isAwaitingAccessibilitySettingsReturn());
    accessibilityPopup_->setVisible(model_->isShowingAccessibilityAlert());
}

void ActionPickerSheet::refreshInputs() {
    const ActionKindTemplate& chosen = model_->selectedTemplate();
    inputLabel_->setText(QString::fromStdString(model_->inputLabel()));
    // Before it may hide: a hidden field loses the focus, and must know by then whether it was
    // recording.
    refreshKeysField();
    // Each input is shown for just one kind of input, so at most one field is visible. The labels
    // for a refusal and for missing shortcuts need their own condition as well, as they would
    // otherwise leave an empty line or a false message.
    appField_->setVisible(chosen.input == ActionInput::application);
    urlBox_->setVisible(chosen.input == ActionInput::address);
    keysField_->setVisible(chosen.input == ActionInput::keyCombination);
    keysRefusalLabel_->setVisible(chosen.input == ActionInput::keyCombination &&
                                  !model_->keyRecorder().refusal().empty());
    mediaField_->setVisible(chosen.input == ActionInput::mediaCommand);
    snippetBox_->setVisible(chosen.input == ActionInput::text);
    shortcutField_->setVisible(chosen.input == ActionInput::shortcut);
    noShortcutsLabel_->setVisible(chosen.input == ActionInput::shortcut &&
                                  model_->availableShortcuts().empty());
    staticBox_->setVisible(chosen.input == ActionInput::none);

    const auto& app = model_->selectedApp();
    // The flag marks the text as a placeholder: it is true exactly when no app is chosen and the
    // prompt is shown in place of a name.
    appField_->setValue(app ? QString::fromStdString(app->name)
                            : QString::fromLatin1(ActionPickerModel::kAppPlaceholder),
                        !app);
    // Written back only when it differs, so the cursor stays where the user types.
    if (const QString url = QString::fromStdString(model_->urlString()); urlField_->text() != url) {
        urlField_->setText(url);
        // From its start, so that a long address shows its host rather than its end.
        urlField_->setCursorPosition(0);
    }
    mediaField_->setValue(text(displayTitle(model_->selectedMediaCommand())), false);
    // Setting the text sends textChanged, which hands it to the model again. Once both sides agree
    // the comparison stops the round. It also spares the cursor and the undo history, which
    // setPlainText() resets.
    if (const QString snippet = QString::fromStdString(model_->snippetText());
        snippetEditor_->toPlainText() != snippet) {
        snippetEditor_->setPlainText(snippet);
    }
    const auto& shortcut = model_->selectedShortcut();
    shortcutField_->setValue(shortcut
                                 ? QString::fromStdString(shortcut->name)
                                 : QString::fromLatin1(ActionPickerModel::kShortcutPlaceholder),
                             !shortcut);
    shortcutField_->setEnabled(model_->isShortcutFieldEnabled());
    staticLabel_->setText(QString::fromStdString(chosen.exampleSelection));

    const std::optional<InputNote> note = model_->inputNote();
    inputNote_->setVisible(note.has_value());
    if (note) {
        inputNote_->setText(QString::fromStdString(note->text));
        // Applied each time, because the same label serves for plain notes and for problems and
        // has to change its colour between them.
        ThemePainting::applyTextStyle(
            *inputNote_, AppTheme::caption,
            note->isProblem ? MainWindowLayout::noticeText : AppTheme::muted);
    }
}

void ActionPickerSheet::refreshKeysField() {
    const KeyCombinationRecorder& recorder = model_->keyRecorder();
    QStringList titles;
    // The recorder gives views, which text() copies into strings, so the field does not depend on
    // the recorder's memory.
    for (const std::string_view title : recorder.shownKeyTitles()) {
        titles.append(text(title));
    }
    keysField_->setContent(titles, text(recorder.prompt()), recorder.isRecording());
    keysRefusalLabel_->setText(QString::fromStdString(recorder.refusal()));
}

void ActionPickerSheet::refreshPopovers() {
    // Only a presented list is filled, so a closed one costs nothing on the many refreshes while
    // the user types elsewhere.
    if (model_->isAppPickerPresented()) {
        // The rows must keep the order of filteredApps(), as the chosen signal brings back no more
        // than a row number.
        std::vector<Choice> choices;
        for (const InstalledApplication& app : model_->filteredApps()) {
            choices.push_back({QString::fromStdString(app.name), applicationIcon(app),
                               model_->isCurrentApp(app)});
        }
        appPopover_->setSearchText(QString::fromStdString(model_->appSearchText()));
        appPopover_->setChoices(choices);
    }
    if (model_->isMediaPickerPresented()) {
        std::vector<Choice> choices;
        for (const MediaCommand command : allMediaCommands) {
            choices.push_back(
                {text(displayTitle(command)), {}, command == model_->selectedMediaCommand()});
        }
        mediaPopover_->setChoices(choices);
    }
    if (model_->isShortcutPickerPresented()) {
        std::vector<Choice> choices;
        for (const AppleShortcut& shortcut : model_->availableShortcuts()) {
            choices.push_back(
                {QString::fromStdString(shortcut.name), {}, model_->isCurrentShortcut(shortcut)});
        }
        shortcutPopover_->setChoices(choices);
    }
    // Pairs each list with the model's wish and with the field it opens under.
    const std::pair<ChoiceListPopover*, std::pair<bool, QWidget*>> popovers[] = {
        {appPopover_, {model_->isAppPickerPresented(), appField_}},
        {mediaPopover_, {model_->isMediaPickerPresented(), mediaField_}},
        {shortcutPopover_, {model_->isShortcutPickerPresented(), shortcutField_}},
    };
    for (const auto& [popover, state] : popovers) {
        const auto& [isPresented, field] = state;
        // Acts only where the wish and the screen differ. Otherwise each refresh, for instance
        // after a letter typed into the search, would place and show the open list anew.
        if (isPresented && !popover->isVisible()) {
            popover->showBelow(field);
        } else if (!isPresented && popover->isVisible()) {
            popover->hide();
        }
    }
}

// Desktop entries name a theme icon or an image file; one without an icon gets the generic
// application icon.
QIcon ActionPickerSheet::applicationIcon(const InstalledApplication& application) {
    const QString name = QString::fromStdString(application.iconName);
    // Icons are kept by the name in the entry, so a file is read or a theme searched once and not
    // on each letter of a search. Apps that share an icon name share the result.
    if (const auto found = applicationIcons_.constFind(name); found != applicationIcons_.cend()) {
        return *found;
    }
    QIcon icon;
    // An absolute path is read as a file, while a bare name such as "text-editor" is looked up in
    // the icon theme. An empty name goes through neither branch.
    if (QDir::isAbsolutePath(name)) {
        icon = imageFileIcon(application.iconName);
    } else if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
        icon = QIcon::fromTheme(name);
    }
    // Catches all the ways to end without an icon: no name, a name the theme lacks, and a file
    // that is unreadable or no image.
    if (icon.isNull()) {
        icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    }
    // The generic icon is stored under the failing name too, so a bad file is not tried again
    // while the sheet lives.
    applicationIcons_.insert(name, icon);
    return icon;
}

}  // namespace quorelle
