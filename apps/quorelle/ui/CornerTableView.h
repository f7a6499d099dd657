#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "quorelle/screens/MainWindowModel.h"

namespace quorelle {

class ElidedLabel;

// The table of all four corners with both of their slots. A left click anywhere in a corner's
// row selects that corner.
class CornerTableView : public QWidget {
    Q_OBJECT

  public:
    explicit CornerTableView(QWidget* parent = nullptr);

    void setRows(const std::array<CornerTableRow, 4>& rows);

  Q_SIGNALS:
    void cornerClicked(TrackpadCorner corner);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    using Cells = std::array<ElidedLabel*, 3>;

    QWidget* addRow(Cells& cells);
    std::optional<std::size_t> rowAt(const QPoint& position) const;

    QWidget* header_;
    std::array<QWidget*, 4> rowWidgets_{};
    std::array<Cells, 4> rowCells_{};
    std::array<CornerTableRow, 4> rows_{};
    std::optional<std::size_t> pressedRow_;
};

}  // namespace quorelle
