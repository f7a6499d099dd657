#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <memory>
#include <vector>

#include "quorelle/screens/ActionPickerModel.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;

namespace quorelle {

class AccessibilityPopup;
class ActionCardView;
class ActionKindRowView;
class ChoiceListPopover;
class DropdownField;
class FieldBox;
class GhostButton;
class KeyCombinationField;
class PrimaryButton;

// The window-modal sheet in which the user chooses what one slot does: the kinds of action on
// the left, the chosen kind with its input on the right, and the footer's decisions. It paints
// the model it owns and hands every click to it; the model's onSelect and onCancel, given by
// the presenter, report the decision, and the presenter closes the sheet (with deleteLater:
// the decision may come from inside one of the sheet's own signals).
class ActionPickerSheet : public QDialog {
    Q_OBJECT

  public:
    ActionPickerSheet(std::unique_ptr<ActionPickerModel> model, QWidget* parent);
    ~ActionPickerSheet() override;

    ActionPickerModel& model() { return *model_; }

  public Q_SLOTS:
    // Escape, the window's close button and "Cancel".
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* makeHeader();
    QWidget* makeKindList();
    QWidget* makeDetailPane();
    QWidget* makeFooter();
    void makePopovers();
    QWidget* makeInputs();

    void refresh();
    void refreshInputs();
    void refreshKeysField();
    void refreshPopovers();
    QIcon applicationIcon(const InstalledApplication& application);

    std::unique_ptr<ActionPickerModel> model_;
    QScrollArea* kindList_ = nullptr;
    std::vector<ActionKindRowView*> kindRows_;
    ActionCardView* card_ = nullptr;
    QLabel* inputLabel_ = nullptr;
    DropdownField* appField_ = nullptr;
    QLineEdit* urlField_ = nullptr;
    FieldBox* urlBox_ = nullptr;
    KeyCombinationField* keysField_ = nullptr;
    QLabel* keysRefusalLabel_ = nullptr;
    DropdownField* mediaField_ = nullptr;
    QPlainTextEdit* snippetEditor_ = nullptr;
    FieldBox* snippetBox_ = nullptr;
    DropdownField* shortcutField_ = nullptr;
    QLabel* noShortcutsLabel_ = nullptr;
    QLabel* inputNote_ = nullptr;
    QLabel* staticLabel_ = nullptr;
    FieldBox* staticBox_ = nullptr;
    GhostButton* removeButton_ = nullptr;
    GhostButton* cancelButton_ = nullptr;
    PrimaryButton* assignButton_ = nullptr;
    ChoiceListPopover* appPopover_ = nullptr;
    ChoiceListPopover* mediaPopover_ = nullptr;
    ChoiceListPopover* shortcutPopover_ = nullptr;
    AccessibilityPopup* accessibilityPopup_ = nullptr;
    QHash<QString, QIcon> applicationIcons_;
};

}  // namespace quorelle
