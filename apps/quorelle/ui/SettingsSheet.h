#pragma once

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <array>
#include <memory>

#include "SheetServices.h"
#include "quorelle/screens/SettingsModel.h"

namespace quorelle {

class GhostButton;
class SettingsRowView;
class ToggleSwitch;

// The settings sheet, window-modal at its fixed size. It owns its model, and with it a
// login-item controller of its own. It closes by "Done", Escape, or when the updater it asked
// finds an update, whose window would otherwise open behind it.
class SettingsSheet : public QDialog {
    Q_OBJECT

  public:
    SettingsSheet(ConfigurationStore& store, MainQueue& queue, const SettingsServices& services,
                  AnalyticsSink analytics, QWidget* parent = nullptr);
    ~SettingsSheet() override;

    SettingsModel& model() { return *model_; }
    // The sharing choices while they are open.
    QMenu* shareMenu() const { return shareMenu_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* makeHeader();
    QWidget* makeRows();
    QWidget* makeFooter();
    SettingsRowView* makeLoginItemRow(QWidget* parent);
    // A switch row of the corner gestures, and its "Try Again" button for a failed save.
    struct SwitchRowViews {
        SettingsRowView* row = nullptr;
        GhostButton* retry = nullptr;
        ToggleSwitch* toggle = nullptr;
    };
    // A row whose switch hands its new state to `change` of the model.
    SettingsRowView* makeSwitchRow(QWidget* parent, const char* icon, const char* title,
                                   void (SettingsModel::*change)(bool), SwitchRowViews& views);
    static void showSwitchRow(const SwitchRowViews& views, const CornerGesturesRow& row);
    void showShareMenu();
    // Shows the model as it is now.
    void refresh();

    std::unique_ptr<SettingsModel> model_;
    std::array<SettingsRowView*, 3> optionRows_{};
    GhostButton* shareButton_ = nullptr;
    QPointer<QMenu> shareMenu_;
    SettingsRowView* loginItemRow_ = nullptr;
    ToggleSwitch* loginItemSwitch_ = nullptr;
    GhostButton* loginItemOpenButton_ = nullptr;
    SwitchRowViews cornerGestures_;
    SwitchRowViews cornerTapFilter_;
};

}  // namespace quorelle
