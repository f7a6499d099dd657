#pragma once

#include "PlainLabel.h"

namespace quorelle {

// A one-line label that ends in "…" when its text is wider than its room, instead of
// widening the window. Screen readers still get the whole text.
class ElidedLabel : public PlainLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorelle
