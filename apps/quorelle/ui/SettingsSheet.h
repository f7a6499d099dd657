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
    SettingsRowView* makeCornerGesturesRow(QWidget* parent);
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
    SettingsRowView* cornerGesturesRow_ = nullptr;
    GhostButton* retrySaveButton_ = nullptr;
    ToggleSwitch* cornerGesturesSwitch_ = nullptr;
};

}  // namespace quorelle
