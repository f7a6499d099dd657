#pragma once

#include <QWidget>

#include "quorelle/screens/MainWindowModel.h"

namespace quorelle {

class ElidedLabel;
class GhostButton;
class TapCountBadgeView;

// One slot of the selected corner: its tap count, the action it holds and the button for the
// action picker, disabled until the picker exists.
class ActionRowView : public QWidget {
    Q_OBJECT

  public:
    explicit ActionRowView(QWidget* parent = nullptr);

    void setRow(const ActionRow& row);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TapCountBadgeView* badge_;
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    GhostButton* button_;
};

}  // namespace quorelle
