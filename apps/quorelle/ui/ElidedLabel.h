#pragma once

#include "PlainLabel.h"

namespace quorelle {

// A one-line label that ends in "…" when its text is wider than its room, instead of
// widening the window; its tool tip then shows the whole text, and screen readers always get it.
class ElidedLabel : public PlainLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorelle
