#pragma once

#include <QWidget>

#include "quorelle/screens/TapCountBadge.h"

namespace quorelle {

// The tile that says how many taps a slot takes.
class TapCountBadgeView : public QWidget {
    Q_OBJECT

  public:
    explicit TapCountBadgeView(QWidget* parent = nullptr);

    void setBadge(const TapCountBadge& badge);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TapCountBadge badge_;
};

}  // namespace quorelle
