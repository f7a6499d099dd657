#pragma once

#include <QWidget>

namespace quorelle {

// A 1-point line in the design's line colour between two parts of a screen.
class DividerLine : public QWidget {
    Q_OBJECT

  public:
    explicit DividerLine(Qt::Orientation orientation, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorelle
