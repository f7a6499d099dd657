#pragma once

#include <QWidget>

#include "quorelle/screens/MainWindowModel.h"

namespace quorelle {

class ElidedLabel;
class GhostButton;
class TapCountBadgeView;

// One slot of the selected corner: its tap count, the action it holds and the button that opens
// the action picker for it.
class ActionRowView : public QWidget {
    Q_OBJECT

  public:
    explicit ActionRowView(QWidget* parent = nullptr);

    void setRow(const ActionRow& row);

  Q_SIGNALS:
    // "Add Action" or "Edit Action".
    void changeClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TapCountBadgeView* badge_;
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    GhostButton* button_;
};

}  // namespace quorelle
