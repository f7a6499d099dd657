#pragma once

#include <array>
#include <optional>

#include "ItemGridView.h"
#include "quorelle/screens/MainWindowModel.h"

namespace quorelle {

class ElidedLabel;

// The table of all four corners with both of their slots. A left click anywhere in a corner's
// row selects that corner; so do Up and Down with Space or Enter (ItemGridView). A screen reader
// reads a row as its corner and the actions of both slots.
class CornerTableView : public ItemGridView {
    Q_OBJECT

  public:
    explicit CornerTableView(QWidget* parent = nullptr);

    void setRows(const std::array<CornerTableRow, 4>& rows);

    int itemCount() const override;
    QRectF itemRect(int index) const override;
    QString itemName(int index) const override;

  Q_SIGNALS:
    void cornerClicked(TrackpadCorner corner);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    using Cells = std::array<ElidedLabel*, 3>;

    QWidget* addRow(Cells& cells);

    QWidget* header_;
    std::array<QWidget*, 4> rowWidgets_{};
    std::array<Cells, 4> rowCells_{};
    std::array<CornerTableRow, 4> rows_{};
};

}  // namespace quorelle
